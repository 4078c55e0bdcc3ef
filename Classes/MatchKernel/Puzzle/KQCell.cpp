/*
 * Holds one square of the board: its type, its flags and the object on it, and answers what may
 * move, pass, shuffle or be generated there. A square attached to a board also mirrors itself into
 * a scan entry and into counts shared by the board's squares. Changes of type or object end in
 * RefreshScanEntry, which compares the new state with the entry's old one and adjusts the counts
 * by the difference; MoveObjectTo has a shorter path of its own. The board is held weakly, so
 * neighbour lookups must first lock it.
 */
#include "KQCell.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// Squares without object are not counted.
void CountObjectType(KQBoardScanCounts& counts, KQOBJECT_TYPE type, int32_t delta) {
    // Types from sun to carrot count as normal, which relies on their values being contiguous.
    if (type != KQCellScanEntry::kNoObjectType &&
        (type < KQOBJECT_TYPE_SUN || type > KQOBJECT_TYPE_CARROT)) {
        counts.objectsNotNormal += delta;
    }
    // The bounds test keeps a type beyond the table from writing outside it; such types share one
    // common count, so no object goes missing from the totals.
    if (type >= 0 && static_cast<size_t>(type) < counts.objectsOfType.size()) {
        counts.objectsOfType[static_cast<size_t>(type)] += delta;
    } else if (type != KQCellScanEntry::kNoObjectType) {
        counts.objectsOfOtherType += delta;
    }
}

// Only known cell types are counted: no rule asks for another.
void CountCellType(KQBoardScanCounts& counts, int32_t cellType, int32_t delta) {
    if (IsKnownCellType(cellType)) {
        counts.cellsOfType[static_cast<size_t>(cellType)] += delta;
    }
}

// Given as 1 or 0 so that the old and new answers can be subtracted. A square of type none is not
// empty, since it can hold nothing.
int32_t IsEmptySquare(int32_t cellType, KQOBJECT_TYPE objectType) {
    return cellType != KQCELL_TYPE_NONE && objectType == KQCellScanEntry::kNoObjectType ? 1 : 0;
}

}  // namespace

std::shared_ptr<KQCell> KQCell::Create() {
    return std::shared_ptr<KQCell>(new KQCell());
}

KQCell::~KQCell() = default;

bool KQCell::Initialize(const std::weak_ptr<KQCellMap>& map, const KQCellData5& data,
                        const KQCELLINDEX& index) {
    m_pCellMap = map;
    m_iCellType = data.m_iCellType;
    m_bIsFrozen = data.m_bIsFrozen;
    m_bIsGenCell = data.m_bIsGenCell;
    m_bIsCollectible = data.m_bIsCollectible;
    m_bIsClimberGen = data.m_bIsClimberGen;
    SetConveyorDirFromInt(data.m_iConveyorDir);
    m_iX = index.x;
    m_iY = index.y;
    return true;
}

// A value that is not one of the four directions leaves the current one in place, so level data or
// an archive cannot store an invalid direction.
void KQCell::SetConveyorDirFromInt(int32_t dir) {
    if (dir == KQDIRECTION_UP || dir == KQDIRECTION_RIGHT || dir == KQDIRECTION_DOWN ||
        dir == KQDIRECTION_LEFT) {
        conveyorDir = static_cast<KQDIRECTION>(dir);
    }
}

// An unknown type aborts before anything changes, which keeps the type usable as an index into the
// counts.
void KQCell::SetCellType(int32_t type) {
    if (!IsKnownCellType(type)) {
        QOR_CONTEXT().print_current_val(type, "iType");
        AbortWithError("Invalid Cell Type!");
    }
    m_iCellType = type;
    // A square of type none holds no object. The object's link to this cell is cleared before it
    // is let go, because another owner may keep it alive.
    if (type == KQCELL_TYPE_NONE) {
        if (m_pObject) {
            m_pObject->ClearParentCell();
        }
        m_pObject.reset();
    }
    RefreshScanEntry();
}

// Copies the square for another board, with a clone of its object and not a shared one. The scan
// entry and the counts are not copied, so the source board's counts stay untouched.
std::shared_ptr<KQCell> KQCell::Clone(const std::weak_ptr<KQCellMap>& map) const {
    std::shared_ptr<KQCell> clone = Create();
    clone->m_iX = m_iX;
    clone->m_iY = m_iY;
    clone->m_bIsFrozen = m_bIsFrozen;
    clone->m_bIsCollectible = m_bIsCollectible;
    clone->m_iCellType = m_iCellType;
    clone->m_bIsGenCell = m_bIsGenCell;
    clone->m_bIsClimberGen = m_bIsClimberGen;
    clone->conveyorDir = conveyorDir;
    clone->m_pCellMap = map;
    if (m_pObject) {
        // Done last, when the clone has its position, type and flags, since the object's copy is
        // made for that cell.
        clone->SetCellObject(m_pObject->Clone(clone));
    }
    return clone;
}

// The object on the square is not part of this value.
Json::Value KQCell::toJSON() const {
    Json::Value value(Json::objectValue);
    value["m_iCellType"] = m_iCellType;
    value["m_bIsFrozen"] = m_bIsFrozen;
    value["m_bIsCollectible"] = m_bIsCollectible;
    value["m_bIsGenCell"] = m_bIsGenCell;
    value["m_iX"] = m_iX;
    value["m_iY"] = m_iY;
    value["conveyorDir"] = static_cast<int32_t>(conveyorDir);
    return value;
}

// Each field stands alone: one that is missing or of the wrong type keeps its current value, and
// the others are still read.
void KQCell::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    if (value["m_iCellType"].isInt()) {
        m_iCellType = value["m_iCellType"].asInt();
    }
    if (value["m_bIsFrozen"].isBool()) {
        m_bIsFrozen = value["m_bIsFrozen"].asBool();
    }
    if (value["m_bIsCollectible"].isBool()) {
        m_bIsCollectible = value["m_bIsCollectible"].asBool();
    }
    if (value["m_bIsGenCell"].isBool()) {
        m_bIsGenCell = value["m_bIsGenCell"].asBool();
    }
    if (value["m_iX"].isInt()) {
        m_iX = value["m_iX"].asInt();
    }
    if (value["m_iY"].isInt()) {
        m_iY = value["m_iY"].asInt();
    }
    if (value["conveyorDir"].isInt()) {
        SetConveyorDirFromInt(value["conveyorDir"].asInt());
    }
    // The type may have changed above, and the board's counts have to follow it.
    RefreshScanEntry();
}

// Gives null for a cell whose board is gone, while GetNeighbourCells treats that as fatal.
std::shared_ptr<KQCell> KQCell::GetNeighbourCell(KQDIRECTION dir) const {
    std::shared_ptr<KQCellMap> map = m_pCellMap.lock();
    if (!map) {
        return {};
    }
    return map->GetCell(GetNeighbourIndex(dir));
}

std::vector<std::shared_ptr<KQCell>> KQCell::GetNeighbourCells(const std::vector<KQDIRECTION>& dirs,
                                                               const Filter& filter) const {
    std::shared_ptr<KQCellMap> map = m_pCellMap.lock();
    if (!map) {
        QOR_FATAL("Only work for cells on a cellmap");
    }
    std::vector<std::shared_ptr<KQCell>> cells;
    for (KQDIRECTION dir : dirs) {
        std::shared_ptr<KQCell> neighbour = map->GetCell(GetNeighbourIndex(dir));
        // Directions without a cell are left out, so the result may be shorter than dirs; it keeps
        // their order. An empty filter accepts every neighbour.
        if (neighbour && (!filter || filter(neighbour))) {
            cells.push_back(neighbour);
        }
    }
    return cells;
}

std::vector<std::shared_ptr<KQCell>> KQCell::GetNeighbourCells(
    const std::vector<KQDIRECTION>& dirs) const {
    return GetNeighbourCells(dirs, Filter());
}

// Counts steps along rows and columns, without diagonals: from (1, 2) to (4, 0) is 3 + 2 = 5.
int32_t KQCell::GetDistanceTo(const KQCELLINDEX& index) const {
    return std::abs(m_iX - index.x) + std::abs(m_iY - index.y);
}

void KQCell::SetCellObject(const std::shared_ptr<KQObject>& object) {
    // Placing the same object again changes nothing, so neither the parent link nor the scan entry
    // needs an update.
    if (object == m_pObject) {
        return;
    }
    m_pObject = object;
    TellObjectPlaced();
}

void KQCell::SetCellObject(std::shared_ptr<KQObject>&& object) {
    if (object == m_pObject) {
        return;
    }
    m_pObject = std::move(object);
    TellObjectPlaced();
}

void KQCell::TellObjectPlaced() {
    if (m_pObject) {
        m_pObject->SetParentCell(*this);
    }
    RefreshScanEntry();
}

void KQCell::MoveObjectTo(KQCell& target) {
    // The target must be empty, since the move below would otherwise drop its object.
    QOR_REQUIRE(m_pObject && !target.m_pObject, "Only an object moves to an empty square");
    // The board keeps owning the object: no count of its owners changes.
    target.m_pObject = std::move(m_pObject);
    target.m_pObject->SetParentCell(target);
    // The short path needs both squares on the same board. Otherwise each square refreshes itself:
    // the source, already emptied by the move, takes the object out of its counts and the target
    // adds it to its own.
    if (!m_pScanEntry || !target.m_pScanEntry || m_pBoardCounts != target.m_pBoardCounts) {
        RefreshScanEntry();
        target.RefreshScanEntry();
        return;
    }
    // Within one board the counts stay, and the entry follows the object.
    m_pBoardCounts->changes += 2;
    target.m_pScanEntry->objectType = m_pScanEntry->objectType;
    target.m_pScanEntry->objectId = m_pScanEntry->objectId;
    // Worked out anew and not copied like its neighbours, because it also depends on whether the
    // target square collects.
    target.m_pScanEntry->collecting =
        target.m_bIsCollectible && target.m_pObject->IsCollectibleObject();
    target.m_pScanEntry->climber = m_pScanEntry->climber;
    m_pScanEntry->objectType = KQCellScanEntry::kNoObjectType;
    m_pScanEntry->objectId = KQCellScanEntry::kNoObjectId;
    m_pScanEntry->collecting = false;
    m_pScanEntry->climber = false;
}

// Swaps only if both squares are unfrozen and both objects can move; otherwise it returns false
// with nothing changed.
bool KQCell::SwitchObjectWith(const std::shared_ptr<KQCell>& other) {
    if (!other || m_iCellType == KQCELL_TYPE_NONE || m_bIsFrozen || other->m_bIsFrozen ||
        !m_pObject || !other->m_pObject || !m_pObject->CanMove() || !other->m_pObject->CanMove()) {
        return false;
    }
    // Holds this cell's object through the swap, because the next line overwrites the pointer to
    // it.
    std::shared_ptr<KQObject> mine = m_pObject;
    SetCellObject(other->m_pObject);
    other->SetCellObject(mine);
    return true;
}

// Returns 2 for a square of type none, 1 if only the freeze was removed, and 0 once the square has
// no object, even if it had none before. A frozen square with an object thus takes two calls: the
// first gives 1 and keeps the object, the second gives 0.
int32_t KQCell::EraseObjectInThisCell() {
    if (m_iCellType == KQCELL_TYPE_NONE) {
        return 2;
    }
    if (m_bIsFrozen) {
        m_bIsFrozen = false;
        return 1;
    }
    m_pObject.reset();
    RefreshScanEntry();
    return 0;
}

// Does nothing for a cell without a scan entry. Otherwise the entry still describes the old state,
// so each count is corrected by new less old before that part of the entry is overwritten.
void KQCell::RefreshScanEntry() {
    if (!m_pScanEntry) {
        return;
    }
    NoteBoardChange();
    const KQOBJECT_TYPE objectType =
        m_pObject ? m_pObject->GetType() : KQCellScanEntry::kNoObjectType;
    if (m_pScanEntry->objectType != objectType) {
        CountObjectType(*m_pBoardCounts, m_pScanEntry->objectType, -1);
        CountObjectType(*m_pBoardCounts, objectType, 1);
    }
    if (m_pScanEntry->cellType != m_iCellType) {
        CountCellType(*m_pBoardCounts, m_pScanEntry->cellType, -1);
        CountCellType(*m_pBoardCounts, m_iCellType, 1);
    }
    // An ordinary square that loses its object adds 1 - 0 = 1, one that gains an object adds -1,
    // and an unchanged one adds 0. This must run before the two entry fields below are replaced.
    m_pBoardCounts->emptySquares += IsEmptySquare(m_iCellType, objectType) -
                                    IsEmptySquare(m_pScanEntry->cellType, m_pScanEntry->objectType);
    m_pScanEntry->cellType = m_iCellType;
    m_pScanEntry->objectType = objectType;
    m_pScanEntry->objectId = m_pObject ? m_pObject->GetRuntimeID() : KQCellScanEntry::kNoObjectId;
    m_pScanEntry->collecting = m_bIsCollectible && m_pObject && m_pObject->IsCollectibleObject();
    const bool climber = m_pObject && m_pObject->IsClimber();
    // The difference is -1, 0 or 1, so repeated refreshes do not count a climber twice.
    m_pBoardCounts->climbers +=
        static_cast<int32_t>(climber) - static_cast<int32_t>(m_pScanEntry->climber);
    m_pScanEntry->climber = climber;
}

bool KQCell::CanGenerateNewObject() const {
    return m_bIsGenCell && m_iCellType != KQCELL_TYPE_NONE;
}

// A cell without a living board is in no row and gives false.
bool KQCell::IsInGenRow() const {
    std::shared_ptr<KQCellMap> map = m_pCellMap.lock();
    return map && m_iY == map->GetGenRow();
}

bool KQCell::HasMovableObject() const {
    return !m_bIsFrozen && m_pObject && m_pObject->CanMove();
}

// An unfrozen square without an object also passes, and so does a squirt gun that cannot move. The
// cell type is not looked at, unlike in IsPassableCell.
bool KQCell::HasPassibleObject() const {
    return !m_bIsFrozen && (!m_pObject || m_pObject->IsSquirtGunObject() || m_pObject->CanMove());
}

bool KQCell::CanClimberStayHere() const {
    return IsPassableCell();
}

// The exact opposite of IsBlockedCell; a change to one condition has to be made in the other too.
bool KQCell::IsPassableCell() const {
    return m_iCellType != KQCELL_TYPE_NONE && !m_bIsFrozen && (!m_pObject || m_pObject->CanMove());
}

// An object that can be wrapped stays out of the shuffle while it stands on a grove square, even
// if it could be shuffled elsewhere.
bool KQCell::HasShufflableObj() const {
    return !m_bIsFrozen && m_pObject &&
           !(m_pObject->CanBeWrapped() && m_iCellType == KQCELL_TYPE_GROVE) &&
           m_pObject->CanShuffle();
}

bool KQCell::IsBlockedCell() const {
    return m_iCellType == KQCELL_TYPE_NONE || m_bIsFrozen || (m_pObject && !m_pObject->CanMove());
}

// Tells whether a block can be lifted: a frozen square counts, since erasing thaws it, and so does
// an object that can be unblocked.
bool KQCell::CanBePassableCell() const {
    return m_bIsFrozen || (m_pObject && m_pObject->CanBeUnBlock());
}

// Draws the square as text, with the outer signs showing its type and the number its object's
// type, 0 for none. On an ordinary square, object type 7 gives "[ 7]", or "[7C]" if it is a
// climber. The freeze is not shown.
std::string KQCell::Dump() const {
    int32_t objectType = m_pObject ? m_pObject->GetType() : 0;
    char text[32];
    switch (m_iCellType) {
        case KQCELL_TYPE_NONE:
            return "|  |";
        case KQCELL_TYPE_ORDINARY:
            if (m_pObject && m_pObject->IsClimber()) {
                std::snprintf(text, sizeof(text), "[%dC]", objectType);
            } else {
                std::snprintf(text, sizeof(text), "[%2d]", objectType);
            }
            break;
        case KQCELL_TYPE_GRASS:
            std::snprintf(text, sizeof(text), "#%2d#", objectType);
            break;
        case KQCELL_TYPE_ANGRY_FLOOR:
            std::snprintf(text, sizeof(text), "&%2d&", objectType);
            break;
        case KQCELL_TYPE_SOIL:
            std::snprintf(text, sizeof(text), "@%2d@", objectType);
            break;
        case KQCELL_TYPE_GROVE:
            std::snprintf(text, sizeof(text), "*%2d*", objectType);
            break;
        default:
            std::snprintf(text, sizeof(text), ">%2d>", objectType);
            break;
    }
    return text;
}
