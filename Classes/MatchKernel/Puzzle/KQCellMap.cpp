/*
 * Keeps the board as a square grid of cells in one list, row by row, so that the cell at x, y
 * stands at x + y * size. Initialize builds the cells from the level's records and works out the
 * bounds, the generating row and the conveyor flag; TryParse later fills those same cells from a
 * saved board, provided it fits what was built. The searches walk the list or look around given
 * squares and leave the board as it is. Cells hold raw pointers into the map's scan entries and
 * counts, so these are attached once the list is complete and detached before the cells are
 * dropped.
 */
#include "KQCellMap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQFatalError.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/KQUserDataTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectGrassMaker.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSetNodes.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// TryParse pairs these by position with its array of the built values, so both must keep the same
// order and length.
constexpr const char* kScalarKeys[] = {"m_iGenRow", "m_iStartRow", "m_iStartCol", "m_iEndRow",
                                       "m_iEndCol"};

// The result is false in every case, so that a check can log and refuse in one statement. The
// caller passes its own __LINE__, which makes the log point at the check that failed.
bool ParseFailure(int line, const char* message) {
    QorLog(2, "%s:%d, %s", "TryParse", line, message);
    return false;
}

// The key is absent, or an integer from low to high.
bool IsMissingOrIntIn(const Json::Value& value, const char* key, int32_t low, int32_t high) {
    // The type is tested before asInt, which throws on a value it cannot convert. Passing the same
    // number as low and high asks for exactly that number.
    return !value.isMember(key) ||
           (value[key].isInt() && value[key].asInt() >= low && value[key].asInt() <= high);
}

// Play changes a square's type only by spreading grass over it or clearing its soil; no
// square appears or disappears.
bool CanPlayTurnInto(int32_t builtType, int32_t type) {
    // For example, soil (4) may come back as 4, 2 or 1 and an ordinary square (1) as 1 or 2, while
    // type 0 may only stay 0.
    return type == builtType || (builtType != KQCELL_TYPE_NONE && type == KQCELL_TYPE_GRASS) ||
           (builtType == KQCELL_TYPE_SOIL && type == KQCELL_TYPE_ORDINARY);
}

// The flag is missing, not a boolean (the cell keeps its own), or the given value.
bool IsMissingOr(const Json::Value& flag, bool value) {
    return !flag.isBool() || flag.asBool() == value;
}

// A saved cell of the built board's cell: an object whose position (when given) is the one
// it is stored at, whose type (when given) is one play can turn the built type into, frozen
// only where the built cell is (play only thaws), and whose generating and collecting flags
// (when given) are the built ones (play never changes them).
bool IsSavedCellOf(const Json::Value& cell, const KQCell& boardCell) {
    // Tested first because looking up a key in a JSON value that is neither an object nor null is
    // an error in itself. After this a missing key simply reads as null.
    if (!cell.isObject()) {
        return false;
    }
    const Json::Value& type = cell["m_iCellType"];
    return (!cell.isMember("m_iCellType") ||
            (type.isInt() && CanPlayTurnInto(boardCell.GetCellType(), type.asInt()))) &&
           (boardCell.IsFrozen() || IsMissingOr(cell["m_bIsFrozen"], false)) &&
           IsMissingOr(cell["m_bIsGenCell"], boardCell.IsGenCell()) &&
           IsMissingOr(cell["m_bIsCollectible"], boardCell.IsCollectible()) &&
           IsMissingOrIntIn(cell, "m_iX", boardCell.GetX(), boardCell.GetX()) &&
           IsMissingOrIntIn(cell, "m_iY", boardCell.GetY(), boardCell.GetY());
}

// A neighbour found by CollectObjectsAround, with its runtime id read once.
struct FoundNeighbour {
    int32_t id;
    // The address of the cell's own pointer, which saves a reference count per neighbour. It is
    // good only while the cell lives, and it shows whatever object the cell holds at the time of
    // reading.
    const std::shared_ptr<KQObject>* object;
};
struct Offset {
    int32_t dx;
    int32_t dy;
};
// CollectObjectsAround's lists on the stack: the neighbours of a line of eight.
constexpr size_t kInlineNeighbours = 32;
// Up to the eight directions around a square.
constexpr size_t kDirections = 8;

// Orders the entries by id keeping the order of equal ids. The lists are short (the
// neighbours of a set), and a stable library sort may take a buffer from the heap.
template <typename Entry, typename IdOf>
void SortById(Entry* entries, size_t count, IdOf idOf) {
    // An insertion sort: each entry moves left past larger ids only. The strict comparison keeps
    // equal ids in the order they were found, so ids 5, 3, 5, 1 become 1, 3, 5, 5 with the first 5
    // still ahead of the second.
    for (size_t i = 1; i < count; ++i) {
        const Entry entry = entries[i];
        size_t j = i;
        for (; j > 0 && idOf(entries[j - 1]) > idOf(entry); --j) {
            entries[j] = entries[j - 1];
        }
        entries[j] = entry;
    }
}

}  // namespace

std::shared_ptr<KQCellMap> KQCellMap::Create() {
    return std::shared_ptr<KQCellMap>(new KQCellMap());
}

KQCellMap::~KQCellMap() {
    // Cells named by step records outlive the board.
    DetachScanEntries();
}

void KQCellMap::AttachScanEntries() {
    // Moved on rather than reset, so that a count remembered from before the rebuild does not
    // match by chance afterwards.
    ++m_kScanCounts.changes;
    // The counts restart from zero because the cells add their shares as they are attached;
    // anything left from an earlier attachment would be counted twice.
    m_kScanCounts.objectsOfType = {};
    m_kScanCounts.objectsOfOtherType = 0;
    m_kScanCounts.objectsNotNormal = 0;
    // The entries start as squares of type none; each cell counts itself in.
    m_kScanCounts.cellsOfType = {};
    m_kScanCounts.cellsOfType[KQCELL_TYPE_NONE] = static_cast<int32_t>(m_kCells.size());
    m_kScanCounts.emptySquares = 0;
    m_kScanCounts.climbers = 0;
    // The list gets its full size before the first cell is attached, since the cells keep the
    // addresses of its elements. Growing it later would move the elements and leave those pointers
    // dangling.
    m_aScanEntries.assign(m_kCells.size(), KQCellScanEntry());
    for (size_t i = 0; i < m_kCells.size(); ++i) {
        m_kCells[i]->AttachScanEntry(&m_aScanEntries[i], &m_kScanCounts);
    }
}

// Must run while m_kCells still lists the cells. A cell that someone else keeps alive would
// otherwise go on writing into entries and counts that have been reused or destroyed.
void KQCellMap::DetachScanEntries() {
    for (const std::shared_ptr<KQCell>& cell : m_kCells) {
        cell->AttachScanEntry(nullptr, nullptr);
    }
}

bool KQCellMap::Initialize(const KQCellMapData& data,
                           const std::weak_ptr<KQLevelRuntimeBase>& level) {
    m_pLevel = level;
    int32_t size = data.GetCellMapSize();
    const std::vector<KQCellData5>& records = data.GetCellData();
    if (size < 1) {
        KQ_THROW_FATAL("Map size must be valid");
    }
    // The cell data's Parse replaces the records but keeps the size.
    if (records.size() != static_cast<size_t>(size) * static_cast<size_t>(size)) {
        // Checked before any cell is built, because the loops below index the records by x + y *
        // size without a further test. The product is formed in size_t, so a large size does not
        // overflow int32_t.
        KQ_THROW_FATAL("Cell size must be cellmapsize * cellmapsize");
    }
    m_iMapSize = size;
    // A second Initialize drops the old cells; they have to let go of the scan entries before the
    // list that reaches them is cleared.
    DetachScanEntries();
    m_kCells.clear();
    // Goes up when the list is replaced by new cells. TryParse refills the existing cells and
    // leaves it alone.
    ++m_iCellsGeneration;
    m_kCells.reserve(records.size());
    m_bHasConveyor = false;
    // The running bounds start outside any board (boards are at most 8 by 8).
    m_iStartRow = 9;
    m_iStartCol = 9;
    m_iEndRow = 0;
    m_iEndCol = 0;
    m_iGenRow = 0;
    bool genRowFound = false;
    for (int32_t y = 0; y < size; ++y) {
        bool inGenRow = false;
        for (int32_t x = 0; x < size; ++x) {
            std::shared_ptr<KQCell> cell = KQCell::Create();
            // weak_from_this gives a usable reference only when a shared pointer already owns the
            // map, which Create provides. Initialize must therefore not be called from the
            // constructor. On a board of size 8 the cell at x 3, y 2 takes record 19.
            cell->Initialize(weak_from_this(), records[x + y * size], KQCELLINDEX(x, y));
            m_kCells.push_back(cell);
            int32_t type = cell->GetCellType();
            // genRowFound stays set for the whole board while inGenRow starts anew with each row,
            // so a single row is chosen: the first with a square in it. If row 0 is all type 0 and
            // row 1 begins 0, 1, 0, 1, the generating row is 1 and its cells from x 1 onward are
            // marked, the type 0 cell at x 2 included.
            if (type != KQCELL_TYPE_NONE && !genRowFound) {
                genRowFound = true;
                inGenRow = true;
                m_iGenRow = y;
            }
            // The generating row generates from its first square onward.
            if (inGenRow) {
                cell->SetGenCell(true);
            }
            if (type == KQCELL_TYPE_NONE) {
                continue;
            }
            // Cells of type 0 were skipped above, so the bounds form the smallest rectangle around
            // the real squares and may still enclose holes.
            m_iStartRow = std::min(m_iStartRow, y);
            m_iEndRow = std::max(m_iEndRow, y);
            m_iStartCol = std::min(m_iStartCol, x);
            m_iEndCol = std::max(m_iEndCol, x);
            m_bHasConveyor = m_bHasConveyor || type == KQCELL_TYPE_CONVEYOR;
        }
    }
    // Done after the loops because the entries are sized from the finished list.
    AttachScanEntries();
    // A board without a single square still has the starting bounds, 9 and 0, and fails here.
    QOR_REQUIRE(m_iStartRow <= m_iEndRow, "Start row should <= end row!");
    QOR_REQUIRE(m_iStartCol <= m_iEndCol, "Start col should <= end col!");
    return true;
}

// Works in two passes. The cells with their objects are copied first, and the triggers are linked
// afterwards, because a trigger may stand on a square later in the list than its grass maker. The
// map size is set at the start since GetObjectPtr goes through GetCell, which checks that the grid
// is complete.
std::shared_ptr<KQCellMap> KQCellMap::Clone() const {
    std::shared_ptr<KQCellMap> clone = Create();
    clone->m_iMapSize = m_iMapSize;
    clone->m_kCells.reserve(m_kCells.size());
    for (const std::shared_ptr<KQCell>& cell : m_kCells) {
        clone->m_kCells.push_back(cell->Clone(clone));
    }
    // A grass maker's trigger is the clone's object on the trigger's square, as a saved board
    // reads it back: without it a clone of an unsettled board would read as stable.
    for (const std::shared_ptr<KQCell>& cell : m_kCells) {
        const std::shared_ptr<KQObject>& object = cell->GetCellObject();
        std::shared_ptr<KQObjectGrassMaker> maker = object ? object->GetAsGrassMaker() : nullptr;
        std::shared_ptr<KQCell> triggerCell =
            maker && maker->GetTriggerObj() ? maker->GetTriggerObj()->GetParentCell() : nullptr;
        // A trigger without a parent cell cannot be matched to a square of the clone, so the
        // cloned maker is given none here.
        if (triggerCell) {
            clone->GetObjectPtr(cell->GetIndex())
                ->GetAsGrassMaker()
                ->SetTriggerObj(clone->GetObjectPtr(triggerCell->GetIndex()));
        }
    }
    // Comes after the triggers are linked, so that the entries are written from finished cells and
    // objects.
    clone->AttachScanEntries();
    clone->m_bHasConveyor = m_bHasConveyor;
    return clone;
}

Json::Value KQCellMap::toJSON() const {
    Json::Value value(Json::objectValue);
    value["m_iMapSize"] = m_iMapSize;
    Json::Value cells(Json::arrayValue);
    Json::Value objects(Json::arrayValue);
    for (const std::shared_ptr<KQCell>& cell : m_kCells) {
        cells.append(cell->toJSON());
        const std::shared_ptr<KQObject>& object = cell->GetCellObject();
        // An empty square is saved as null to keep both arrays the same length: entry i of one
        // belongs to entry i of the other, and TryParse refuses arrays of any other length than
        // the board's cell count.
        objects.append(object ? object->toJSON() : Json::Value());
    }
    value["m_kCells"] = cells;
    value["m_kObjects"] = objects;
    // These values and the conveyor flag are not read back into the map; TryParse only compares
    // them with the built ones.
    value["m_iGenRow"] = m_iGenRow;
    value["m_iStartRow"] = m_iStartRow;
    value["m_iStartCol"] = m_iStartCol;
    value["m_iEndRow"] = m_iEndRow;
    value["m_iEndCol"] = m_iEndCol;
    value["m_bHasConveyor"] = m_bHasConveyor;
    return value;
}

// Drops the result, so a refused board shows only in the log. Callers that must know whether the
// board was taken over use TryParse.
void KQCellMap::Parse(const Json::Value& value) {
    TryParse(value);
}

// Null means nothing was saved: the board stays as built and the result is true. Otherwise the
// work goes in three steps: check the whole save, restore the objects into a list, then write to
// the cells. Cells are changed only in the last step, so a refusal anywhere before it leaves this
// board's squares as they were.
bool KQCellMap::TryParse(const Json::Value& value) {
    if (value.isNull()) {
        return true;
    }
    if (!value.isObject()) {
        return ParseFailure(__LINE__, "a saved cell map must be an object");
    }
    // The locked pointer keeps the level alive until the end of the method, as the objects are
    // restored through it. Without a level the save is refused before anything is read.
    std::shared_ptr<KQLevelRuntimeBase> level = m_pLevel.lock();
    if (!level) {
        return ParseFailure(__LINE__, "a saved cell map needs its level");
    }
    const size_t cellCount = m_kCells.size();
    // Unlike the rows and columns below, the size is required: a missing key reads as null, which
    // is not an integer.
    if (!value["m_iMapSize"].isInt() || value["m_iMapSize"].asInt() != m_iMapSize ||
        cellCount != static_cast<size_t>(m_iMapSize) * static_cast<size_t>(m_iMapSize)) {
        return ParseFailure(__LINE__, "m_iMapSize differs from the board's size");
    }
    const Json::Value& cells = value["m_kCells"];
    const Json::Value& objects = value["m_kObjects"];
    if (!cells.isArray() || !objects.isArray() || cells.size() != cellCount ||
        objects.size() != cellCount) {
        return ParseFailure(__LINE__, "invalid aTargetsInfo");
    }
    // The bounds, the generating row and the conveyor flag follow from the board's squares,
    // which play keeps.
    const int32_t scalars[] = {m_iGenRow, m_iStartRow, m_iStartCol, m_iEndRow, m_iEndCol};
    for (size_t k = 0; k < std::size(kScalarKeys); ++k) {
        if (!IsMissingOrIntIn(value, kScalarKeys[k], scalars[k], scalars[k])) {
            return ParseFailure(__LINE__, "the board's rows and columns are not the built ones");
        }
    }
    const Json::Value& hasConveyor = value["m_bHasConveyor"];
    // A missing flag, or one that is not a boolean, passes; only a clear contradiction is refused.
    if (hasConveyor.isBool() && hasConveyor.asBool() != m_bHasConveyor) {
        return ParseFailure(__LINE__, "the board's conveyor flag is not the built one");
    }
    for (Json::ArrayIndex i = 0; i < cellCount; ++i) {
        if (!IsSavedCellOf(cells[i], *m_kCells[i])) {
            return ParseFailure(__LINE__,
                                "a saved cell is unreadable, out of place or not the board's");
        }
        if (objects[i].isNull()) {
            continue;
        }
        // Checked apart from the level, so that a bad entry leaves the level untouched too;
        // the object has logged why it is refused.
        const std::shared_ptr<KQObject> object = KQObject::RestoreObjectByJson(objects[i]);
        if (!object) {
            return false;
        }
        // No object stands outside the board's squares but a squirt gun, which the level's
        // set-up places there and which never moves.
        if (m_kCells[i]->GetCellType() == KQCELL_TYPE_NONE && !object->IsSquirtGunObject()) {
            return ParseFailure(__LINE__, "a saved object stands outside the board");
        }
    }
    // Collected apart from the cells, so that a failure on the last square does not leave the
    // first ones already overwritten.
    KQObjectList restored(cellCount);
    for (Json::ArrayIndex i = 0; i < cellCount; ++i) {
        if (!objects[i].isNull()) {
            restored[i] = level->RestoreObject(objects[i]);
            if (!restored[i]) {
                return ParseFailure(__LINE__, "the level could not restore a saved object");
            }
        }
    }
    for (Json::ArrayIndex i = 0; i < cellCount; ++i) {
        // The floor is written before the object, so that the object arrives on a square that
        // already has its saved state. An empty entry passes null, which keeps an object of the
        // built board from staying on a square saved as empty.
        m_kCells[i]->Parse(cells[i]);
        m_kCells[i]->SetCellObject(restored[i]);
    }
    return true;
}

void KQCellMap::AbortInvalidGrid() const {
    // The two printed numbers are the ones that must agree: the cell count has to be the map size
    // squared.
    QOR_CONTEXT()
        .print_current_val(m_iMapSize, "m_iMapSize")
        .print_current_val(m_kCells.size(), "m_kCells.size()");
    AbortWithError("Invalid cellmap");
}

// Null stands both for a position off the board and for a square without an object; callers that
// need to tell them apart must ask for the cell.
std::shared_ptr<KQObject> KQCellMap::GetObjectPtr(int32_t x, int32_t y) const {
    const std::shared_ptr<KQCell>& cell = GetCell(x, y);
    return cell ? cell->GetCellObject() : nullptr;
}

std::shared_ptr<KQObject> KQCellMap::GetObjectPtr(const KQCELLINDEX& index) const {
    return GetObjectPtr(index.x, index.y);
}

// Tests the rectangle around the board's squares, not the grid or the exact shape. With squares
// only in columns 1 to 6, x 0 is refused although a cell exists there, while a type 0 hole inside
// the rectangle is accepted. CanEraseCell looks at the square itself.
bool KQCellMap::IsCellIndexValid(int32_t x, int32_t y) const {
    return m_iStartCol <= x && x <= m_iEndCol && m_iStartRow <= y && y <= m_iEndRow;
}

bool KQCellMap::CanEraseCell(const KQCELLINDEX& index) const {
    std::shared_ptr<KQCell> cell = GetCell(index);
    return cell && cell->GetCellType() != KQCELL_TYPE_NONE;
}

bool KQCellMap::CanEraseRow(int32_t row) const {
    // A row off the grid is an ordinary "no"; without this test it would reach the requirement
    // below, which treats a missing cell as an error.
    if (row < 0 || row >= m_iMapSize) {
        return false;
    }
    for (int32_t x = 0; x < m_iMapSize; ++x) {
        std::shared_ptr<KQCell> cell = GetCell(x, row);
        QOR_REQUIRE(cell, "pCell must be valid!");
        const std::shared_ptr<KQObject>& object = cell->GetCellObject();
        // One fitting object is enough: a normal piece that can move, or an object that the row
        // item can erase whether or not it can move.
        if (object && ((cell->HasMovableObject() && object->IsNormal()) ||
                       object->CanBeErasedByItem(KQITEM_ERASE_ROW))) {
            return true;
        }
    }
    return false;
}

bool KQCellMap::CanEraseCol(int32_t col) const {
    if (col < 0 || col >= m_iMapSize) {
        return false;
    }
    for (int32_t y = 0; y < m_iMapSize; ++y) {
        std::shared_ptr<KQCell> cell = GetCell(col, y);
        QOR_REQUIRE(cell, "pCell must be valid!");
        // HasMovableObject has to come first, because the object is then used without a null test.
        if (cell->HasMovableObject() && cell->GetCellObject()->IsNormal()) {
            return true;
        }
    }
    return false;
}

bool KQCellMap::CanEraseType(KQOBJECT_TYPE type) const {
    // Only the type is compared, so an object on a frozen square counts as well.
    return std::any_of(m_kCells.begin(), m_kCells.end(),
                       [type](const std::shared_ptr<KQCell>& cell) {
                           return cell->GetCellObject() && cell->GetCellObject()->GetType() == type;
                       });
}

// Returns the first match in board order, row by row from the top left. The predicate is never
// called with null here, in contrast to FindAllObjects.
std::shared_ptr<KQObject> KQCellMap::FindObject(const ObjectPredicate& predicate) const {
    for (const std::shared_ptr<KQCell>& cell : m_kCells) {
        const std::shared_ptr<KQObject>& object = cell->GetCellObject();
        if (object && predicate(object)) {
            return object;
        }
    }
    return {};
}

KQObjectSet KQCellMap::FindAllObjects(const ObjectPredicate& predicate) const {
    QOR_REQUIRE(predicate, "Invalid predicate");
    KQObjectSet objects;
    for (const std::shared_ptr<KQCell>& cell : m_kCells) {
        const std::shared_ptr<KQObject>& object = cell->GetCellObject();
        // The predicate sees empty squares too; an accepted empty square adds nothing.
        if (predicate(object) && object) {
            // The set is ordered by runtime id, so the board order of the walk is lost in the
            // result.
            objects.insert(object);
        }
    }
    return objects;
}

KQObjectSet KQCellMap::FindAllMovableObjects(const ObjectPredicate& predicate) const {
    QOR_REQUIRE(predicate, "Invalid predicate");
    KQObjectSet objects;
    for (const std::shared_ptr<KQCell>& cell : m_kCells) {
        // The movable test runs first, so this predicate, unlike that of FindAllObjects, may
        // follow the pointer without testing it.
        if (cell->HasMovableObject() && predicate(cell->GetCellObject())) {
            objects.insert(cell->GetCellObject());
        }
    }
    return objects;
}

KQObjectSet KQCellMap::FindAllMovableObjects() const {
    return FindAllMovableObjects([](const std::shared_ptr<KQObject>&) { return true; });
}

KQCellList KQCellMap::FindAllCells(const CellPredicate& predicate) const {
    // Without a predicate the whole list is returned, cells of type 0 included. GetRandomPoints
    // passes its predicate on and inherits this.
    if (!predicate) {
        return m_kCells;
    }
    KQCellList cells;
    std::copy_if(m_kCells.begin(), m_kCells.end(), std::back_inserter(cells), predicate);
    return cells;
}

KQCellList KQCellMap::FindAllCells() const {
    return m_kCells;
}

KQCellList KQCellMap::FindAllEmptyValidCell() const {
    return FindAllCells([](const std::shared_ptr<KQCell>& cell) {
        return cell->GetCellType() != KQCELL_TYPE_NONE && !cell->GetCellObject();
    });
}

KQObjectList KQCellMap::FindAllCollectingObjects() const {
    KQObjectList objects;
    for (const std::shared_ptr<KQCell>& cell : m_kCells) {
        const std::shared_ptr<KQObject>& object = cell->GetCellObject();
        if (object && object->IsCollectibleObject()) {
            objects.push_back(object);
        }
    }
    return objects;
}

KQCellSet KQCellMap::FindCellsAroundIn4Dir(const KQCELLINDEX& index, int32_t cellType) const {
    // The first offset is the square itself, so it belongs to the result when its type fits. In
    // the corner at 0, 0 two offsets fall off the board, which leaves at most three cells.
    static const KQCELLINDEX kOffsets[] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    KQCellSet cells;
    for (const KQCELLINDEX& offset : kOffsets) {
        std::shared_ptr<KQCell> cell = GetCell(index.x + offset.x, index.y + offset.y);
        if (cell && cell->GetCellType() == cellType) {
            cells.insert(cell);
        }
    }
    return cells;
}

KQObjectList KQCellMap::FindTargetsAroundObjectIn8Dir(const std::shared_ptr<KQObject>& object,
                                                      KQOBJECT_TYPE type) const {
    std::shared_ptr<KQCell> cell = object ? object->GetParentCell() : nullptr;
    QOR_REQUIRE(cell, "Only work for objects on cellmap");
    static const std::vector<KQDIRECTION> around = Get8Directions();
    KQObjectList targets;
    for (KQDIRECTION dir : around) {
        // A direction that leads off the board gives null and is skipped. The targets are listed
        // in the order of the directions, not by id.
        std::shared_ptr<KQObject> neighbour = GetObjectPtr(cell->GetNeighbourIndex(dir));
        if (neighbour && neighbour->GetType() == type) {
            targets.push_back(neighbour);
        }
    }
    return targets;
}

KQObjectSet KQCellMap::FindObjectsAoundObjectsIn8Dir(const KQObjectSet& objects) const {
    static const std::vector<KQDIRECTION> around = Get8Directions();
    return FindObjectsAroundObjects(objects, around);
}

KQObjectSet KQCellMap::FindObjectsAoundObjectsIn4Dir(const KQObjectSet& objects) const {
    static const std::vector<KQDIRECTION> around = Get4Directions();
    return FindObjectsAroundObjects(objects, around);
}

// The result refers to the pointers inside the cells, so it must be used before any of those
// squares changes its object. The methods that return a set copy the pointers and have no such
// limit.
void KQCellMap::CollectObjectsAroundIn4Dir(const KQObjectList& objects, ObjectRefs& around) const {
    static const std::vector<KQDIRECTION> dirs = Get4Directions();
    CollectObjectsAround(objects, dirs, around);
}

KQObjectSet KQCellMap::FindObjectsAroundObjects(const KQObjectSet& objects,
                                                const std::vector<KQDIRECTION>& dirs) const {
    ObjectRefs collected;
    CollectObjectsAround(objects, dirs, collected);
    KQObjectSet around;
    // The collected objects arrive in ascending id order without repeats, which is also the order
    // of the set.
    for (const std::shared_ptr<KQObject>* object : collected) {
        KQObjectSetNodes::Insert(around, *object);
    }
    return around;
}

template <typename Objects>
void KQCellMap::CollectObjectsAround(const Objects& objects, const std::vector<KQDIRECTION>& dirs,
                                     ObjectRefs& around) const {
    around.clear();
    // Kept in runtime-id order as a set would be; of two objects with one id the first found
    // stays, as in a set, and no object with the id of one of the objects is kept. Every
    // neighbour is listed as found, then the list is ordered by id once and thinned. The
    // lists are plain arrays on the stack while they fit: a set has a few neighbours.
    const size_t most = objects.size() * dirs.size();
    std::array<FoundNeighbour, kInlineNeighbours> inlineFound;
    std::vector<FoundNeighbour> heapFound;
    FoundNeighbour* found = inlineFound.data();
    // Thirty-two places cover eight objects in four directions or four objects in eight; five
    // objects in eight directions could find 40 neighbours and go to the heap. The list is sized
    // for the largest possible number up front, because the loop below writes through a plain
    // pointer without checking for room.
    if (most > inlineFound.size()) {
        heapFound.resize(most);
        found = heapFound.data();
    }
    std::array<int32_t, kInlineNeighbours> inlineOwn;
    std::vector<int32_t> heapOwn;
    int32_t* own = inlineOwn.data();
    if (objects.size() > inlineOwn.size()) {
        heapOwn.resize(objects.size());
        own = heapOwn.data();
    }
    // The directions as steps on the grid, worked out once for all the objects.
    std::array<Offset, kDirections> steps;
    QOR_REQUIRE(dirs.size() <= steps.size(), "Too many directions");
    for (size_t i = 0; i < dirs.size(); ++i) {
        const KQCELLINDEX step = KQCell::StepOf(dirs[i]);
        steps[i] = {step.x, step.y};
    }
    const std::shared_ptr<KQCell>* cells = m_kCells.data();
    const int32_t size = m_iMapSize;
    size_t ownCount = 0;
    size_t foundCount = 0;
    for (const std::shared_ptr<KQObject>& object : objects) {
        // Recorded before the cell is looked at, so an object that stands on no square adds no
        // neighbours but is still kept out of the result.
        own[ownCount++] = object->GetRuntimeID();
        const KQCell* cell = object->GetParentCellPtr();
        if (!cell) {
            continue;
        }
        // As GetCell checks.
        if (!HasFullGrid()) {
            AbortInvalidGrid();
        }
        const int32_t cellX = cell->GetX();
        const int32_t cellY = cell->GetY();
        for (size_t i = 0; i < dirs.size(); ++i) {
            const int32_t x = cellX + steps[i].dx;
            const int32_t y = cellY + steps[i].dy;
            // Both coordinates are tested, not just the combined index: on a board of size 8, x 8
            // with y 0 would give index 8, which is the first square of the next row.
            if (x < 0 || x >= size || y < 0 || y >= size) {
                continue;
            }
            // By reference: GetObjectPtr would copy every neighbour.
            const std::shared_ptr<KQCell>& neighbourCell = cells[x + y * size];
            if (neighbourCell && neighbourCell->GetCellObject()) {
                const std::shared_ptr<KQObject>& neighbour = neighbourCell->GetCellObject();
                found[foundCount++] = {neighbour->GetRuntimeID(), &neighbour};
            }
        }
    }
    // Both lists must be ascending for the single walk below, and the objects may come in as a
    // list in any order.
    SortById(own, ownCount, [](int32_t id) { return id; });
    SortById(found, foundCount, [](const FoundNeighbour& entry) { return entry.id; });
    const int32_t* ownEnd = own + ownCount;
    for (size_t i = 0; i < foundCount; ++i) {
        const int32_t id = found[i].id;
        // Two objects next to the same neighbour both list it; the sort has put the repeats side
        // by side.
        if (i > 0 && found[i - 1].id == id) {
            continue;
        }
        // The pointer into the own ids only moves forward, as both lists ascend. With own ids 4, 7
        // and found ids 2, 4, 7, 9, 9 the walk keeps 2, drops 4 and 7 as own, keeps the first 9
        // and skips the second.
        while (own != ownEnd && *own < id) {
            ++own;
        }
        if (own == ownEnd || *own != id) {
            around.push_back(found[i].object);
        }
    }
}

int32_t KQCellMap::GetMinDistanceToCollectibleCells(const KQCELLINDEX& index) const {
    // The value -1 means that no square was found yet, and it is also the answer for a board
    // without collectible squares. A collectible square at the index itself gives 0.
    int32_t best = -1;
    for (const std::shared_ptr<KQCell>& cell : m_kCells) {
        if (cell->GetCellType() != KQCELL_TYPE_NONE && cell->IsCollectible()) {
            int32_t distance = cell->GetDistanceTo(index);
            if (best < 0 || distance < best) {
                best = distance;
            }
        }
    }
    return best;
}

bool KQCellMap::IsCellClampable(const std::shared_ptr<KQCell>& cell) const {
    if (!cell || cell->GetCellType() == KQCELL_TYPE_NONE) {
        return false;
    }
    const std::shared_ptr<KQObject>& object = cell->GetCellObject();
    // A frozen square qualifies even without an object; otherwise there must be an object that the
    // cell item can erase.
    return cell->IsFrozen() || (object && object->CanBeErasedByItem(KQITEM_ERASE_CELL));
}

void KQCellMap::GetClampableIndexAt(int32_t x, int32_t y, std::set<KQCELLINDEX>& indexes) const {
    if (IsCellClampable(GetCell(x, y))) {
        indexes.insert(KQCELLINDEX(x, y));
    }
}

// Adds the clampable squares strictly between a and b to the set without clearing it. The result
// tells only whether both ends are on the grid and share a row or column, so true may come with
// nothing added.
bool KQCellMap::GetClampableIndexesBetween(const KQCELLINDEX& a, const KQCELLINDEX& b,
                                           std::set<KQCELLINDEX>& indexes) const {
    if (!IsOnGrid(a.x, a.y) || !IsOnGrid(b.x, b.y)) {
        return false;
    }
    if (a.x == b.x) {
        // From 2, 1 to 2, 5 this looks at y 2, 3 and 4. Neighbouring or equal ends leave nothing
        // to look at and still give true.
        for (int32_t y = std::min(a.y, b.y) + 1; y < std::max(a.y, b.y); ++y) {
            GetClampableIndexAt(a.x, y, indexes);
        }
        return true;
    }
    if (a.y == b.y) {
        for (int32_t x = std::min(a.x, b.x) + 1; x < std::max(a.x, b.x); ++x) {
            GetClampableIndexAt(x, a.y, indexes);
        }
        return true;
    }
    return false;
}

KQCellList KQCellMap::FindAllClampableCellsExcept(const std::set<KQCELLINDEX>& except) const {
    return FindAllCells([this, &except](const std::shared_ptr<KQCell>& cell) {
        return IsCellClampable(cell) && except.count(cell->GetIndex()) == 0;
    });
}

KQCellList KQCellMap::GetRandomPoints(int32_t n, const CellPredicate& predicate) const {
    // A copy of the list, so the shuffle does not disturb the order of the board.
    KQCellList cells = FindAllCells(predicate);
    std::mt19937 twister = KQNewTwister();
    KQShuffle(cells, twister);
    // A negative n is raised to 0 before the cast, as it would otherwise turn into a huge size and
    // select every cell. An n above the number of candidates returns them all.
    cells.resize(std::min(cells.size(), static_cast<size_t>(std::max(n, 0))));
    return cells;
}

std::string KQCellMap::Dump() const {
    static const char* kRule = "========================\n";
    std::string text = kRule;
    // Rows are written from y 0 downwards, which matches the grid, where a step down raises y.
    for (int32_t y = 0; y < m_iMapSize; ++y) {
        for (int32_t x = 0; x < m_iMapSize; ++x) {
            std::shared_ptr<KQCell> cell = GetCell(x, y);
            QOR_REQUIRE(cell, "Cell Must Be Valid!");
            text += cell->Dump();
        }
        text += "\n";
    }
    text += kRule;
    return text;
}
