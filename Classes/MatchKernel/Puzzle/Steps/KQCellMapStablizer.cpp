/*
 * Runs one erasing pass over the board and gathers what it changed for a step's records.
 * Construction finds the erasable sets and their sorted ids. Stablize then takes each set through
 * its shape, anger, plus, neighbour state changes and erasing, in that order, because the earlier
 * stages need the pieces still on their squares. Merged and moved objects wait in two maps until
 * ApplyNewGenObjects puts them on the board. The sorted ids are shared by all sets and keep plus
 * and type-wide erasing away from pieces that a set of the pass will erase itself.
 */
#include "KQCellMapStablizer.h"

#include <algorithm>
#include <array>
#include <typeinfo>
#include <utility>

#include "Classes/Base/KQTypes.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSetNodes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQStepRecordStorage.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The combine type picks the way of erasing in EraseOneCombinedObjects and is tested again later:
// only a plain line of five unfreezes squares by type, and only a merging line has a merged object
// to place.
constexpr int32_t kPlainLine = 1;
constexpr int32_t kMergingLine = 2;
constexpr int32_t kBoomCombination = 5;
constexpr int32_t kGrassMakerCombination = 6;

// These are two separate numberings that share values: the first two go into state records, the
// next two into cell records. A 0 means a state change in one list and an unfrozen square in the
// other.
constexpr int32_t kStateChanged = 0;
constexpr int32_t kAngerToggled = 1;
constexpr int32_t kCellUnfrozen = 0;
constexpr int32_t kCellToGrass = 1;
// Room for the plus records of a pass when the first one is made.
constexpr size_t kScoredReserved = 16;
// The steps to the four neighbours in the order of Get4Directions: up, right, down, left.
struct GridStep {
    int32_t dx;
    int32_t dy;
};
// Rows count downwards, so up is y - 1.
constexpr std::array<GridStep, 4> kSteps4 = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

// The squares of a set on the stack up to this many (a line of five crossing another).
constexpr size_t kInlineSetSquares = 16;

// Marks on the squares of a board by their storage index, in one word on the stack for
// boards up to 8 x 8.
class SquareMarks {
public:
    // Rounds up to whole words: 64 squares need (64 + 63) / 64 = 1 word, and a 9 x 9 board needs
    // (81 + 63) / 64 = 2, which no longer fits the inline word.
    explicit SquareMarks(int32_t squares) : m_aWords(static_cast<size_t>(squares + 63) / 64, 0) {}
    // Marks the square; whether it was not marked before.
    bool Mark(int32_t square) {
        // Square 70, for example, is bit 6 of word 1. There is no range check, so the caller must
        // keep the index between 0 and the number of squares less one.
        uint64_t& word = m_aWords[static_cast<size_t>(square) / 64];
        const uint64_t bit = uint64_t{1} << (static_cast<uint32_t>(square) % 64);
        const bool fresh = (word & bit) == 0;
        word |= bit;
        return fresh;
    }

private:
    boost::container::small_vector<uint64_t, 1> m_aWords;
};

// Extra plus by pattern type (index 1 to 7), in ordinary play and in hero mode.
constexpr std::array<int32_t, 8> kExtraPlus = {0, 0, 1, 2, 2, 2, 2, 0};
// Entry 0 is only filler so that the pattern type can be the index. Hero mode adds one for
// patterns 1 to 6 and leaves 7 at 0. UpdateScoreModifiedObjects uses the value for patterns 1, 2,
// 3 and 5 only.
constexpr std::array<int32_t, 8> kHeroExtraPlus = {0, 1, 2, 3, 3, 3, 3, 0};

// These two patterns get a type-wide impact in UpdateScoreModifiedObjects, and
// EraseObjectsByImpact and UnfreezeByErasing5InLine act on them alone.
bool IsLineOfFive(int32_t patternType) {
    return patternType == 4 || patternType == 6;
}

// The set must not be empty, since its first object is read at once. Sets of one or two can be a
// boom or grass maker combination; larger sets, and small ones that are neither, are lines, and
// the first object's CanMerge decides between merging and plain.
int32_t ChooseCombineType(const KQObjectSet& objects) {
    const std::shared_ptr<KQObject>& first = *objects.begin();
    if (objects.size() <= 2) {
        if (first->GetType() == KQOBJECT_TYPE_BOOM) {
            return kBoomCombination;
        }
        for (const std::shared_ptr<KQObject>& object : objects) {
            if (object->GetType() == KQOBJECT_TYPE_GRASS_MAKER) {
                return kGrassMakerCombination;
            }
        }
    }
    return first->CanMerge() ? kMergingLine : kPlainLine;
}

}  // namespace

// The last initialiser reads the member m_pController because the parameter has been moved from by
// then. For this to work, the class must declare m_pController ahead of m_bKeepScoreRecords.
KQCellMapStablizer::KQCellMapStablizer(std::shared_ptr<KQCellMapController> controller,
                                       std::shared_ptr<KQLevelRuntimeBase> level,
                                       std::shared_ptr<KQCellMap> cellMap)
    : m_pLevel(std::move(level)),
      m_pCellMap(std::move(cellMap)),
      m_pController(std::move(controller)),
      m_bKeepScoreRecords(m_pController->GetViewRecordsKept()) {
    // The step init keeps pointers to this object's own lists, so whatever the pass adds later is
    // seen without setting them again. The pointers are good only while this object lives and
    // stays where it is.
    m_kStepInit.m_pErasedObjects = &m_aErasedObjects;
    m_kStepInit.m_pCellsModified = &m_aCellsModified;
    m_kStepInit.m_pObjectsStateModifiedPreErase = &m_aStateModifiedPreErase;
    m_kStepInit.m_pObjectsScored = &m_aObjectsScored;
    m_kStepInit.m_pObjectsMoved = &m_aObjectsMoved;
    m_kStepInit.m_pObjectsNewGenerated = &m_aNewGenerated;
    m_aErasableSets = m_pCellMap->FindAllErasableObjects(false, false);
    for (const KQObjectSet& objects : m_aErasableSets) {
        for (const std::shared_ptr<KQObject>& object : objects) {
            m_aEraseSetIds.push_back(object->GetRuntimeID());
        }
    }
    // IsInEraseSet uses a binary search, which needs this order. An id that occurs in two sets
    // appears twice, which does the search no harm.
    std::sort(m_aEraseSetIds.begin(), m_aEraseSetIds.end());
}

// The nodes of each set are handed back before the list that holds the sets, since the sets can't
// be reached through the list afterwards.
KQCellMapStablizer::~KQCellMapStablizer() {
    for (KQObjectSet& objects : m_aErasableSets) {
        KQObjectSetNodes::Recycle(objects);
    }
    KQStepRecordStorage::Recycle(m_aErasableSets);
}

// False means there was nothing to do and the board was left alone. True does not promise an
// erasure: with no sets but a square that can be filled, the pass still runs, updates the angry
// states and erases nothing.
bool KQCellMapStablizer::Stablize(bool clearScore) {
    if (m_aErasableSets.empty() && !HasDirectlyFillableCells()) {
        return false;
    }
    DoStablize(clearScore);
    return true;
}

// Looks for an empty square that could fill without any erasing, either by generating an object
// itself or by taking one from the three squares above it. It stops at the first one found.
bool KQCellMapStablizer::HasDirectlyFillableCells() const {
    if (!m_pCellMap->HasEmptySquare()) {
        return false;
    }
    // The empty valid cells by their scan entries, in storage order.
    const std::vector<KQCellScanEntry>& squares = m_pCellMap->GetScanEntries();
    const int32_t size = m_pCellMap->GetMapSize();
    // Through a local pointer: read through the member, the entries would be looked up
    // again for every square.
    const KQCellScanEntry* entries = squares.data();
    const size_t count = squares.size();
    for (size_t i = 0; i < count; ++i) {
        // Skips squares of type none and squares that hold an object, so only empty usable squares
        // reach the costlier cell lookups.
        if (entries[i].cellType == KQCELL_TYPE_NONE ||
            entries[i].objectType != KQCellScanEntry::kNoObjectType) {
            continue;
        }
        // The entries are stored row by row, so on a board of size 8 entry 19 is x = 19 % 8 = 3, y
        // = 19 / 8 = 2.
        const std::shared_ptr<KQCell>& cell =
            m_pCellMap->GetCell(static_cast<int32_t>(i) % size, static_cast<int32_t>(i) / size);
        QOR_REQUIRE(cell, "Invalid status");
        if (cell->CanGenerateNewObject()) {
            return true;
        }
        // An object can drop in from straight above or from either upper diagonal. At the border
        // some of these neighbours have no cell, hence the null test below.
        for (KQDIRECTION dir : {KQDIRECTION_UP, KQDIRECTION_LEFT_UP, KQDIRECTION_UP_RIGHT}) {
            const std::shared_ptr<KQCell>& above =
                m_pCellMap->GetCell(cell->GetNeighbourIndex(dir));
            if (above && above->HasMovableObject()) {
                return true;
            }
        }
    }
    return false;
}

// Generated objects are placed before moved ones, so if both maps name the same square, the moved
// object is the one that stays. The maps are not cleared here, and the squares that moved objects
// came from are not emptied here either.
void KQCellMapStablizer::ApplyNewGenObjects() {
    for (const ObjectPositions* placed : {&m_kNewGenObjects, &m_kMovedObjects}) {
        for (const auto& [object, index] : *placed) {
            m_pCellMap->GetCell(index)->SetCellObject(object);
        }
    }
}

void KQCellMapStablizer::DoStablize(bool clearScore) {
    // Has to come before the loop below, which hands out new plus; clearing later would take that
    // plus away again.
    if (clearScore) {
        ClearScoreOutsideEraseSet();
    }
    m_pController->UpdateObjectsAngryState(m_aStateModifiedPreErase);
    KQStepRecordStorage::Take(m_aErasedObjects);
    m_aErasedObjects.reserve(m_aErasableSets.size());
    for (const KQObjectSet& objects : m_aErasableSets) {
        QOR_REQUIRE(!objects.empty(), "aObjs to be erased must not be empty!");
        // The record is built in a local and appended only when complete. State changes may append
        // to m_aErasedObjects meanwhile, and a reference into that list would not survive its
        // growth.
        KQOBJECTS_ERASED erased;
        KQStepRecordStorage::Take(erased);
        // Room for the set itself; what its impact erases may follow.
        erased.reserve(objects.size());
        erased.m_shape.Init(objects);
        // Pattern type 0 stands for a set that forms no valid shape. The pass stops there, because
        // the scoring tables and the impact depend on the pattern.
        if (erased.m_shape.m_iPatternType == 0) {
            QOR_CONTEXT().print_current_val(erased.m_shape.m_iPatternType,
                                            "erasedObjs.m_shape.m_iPatternType");
            AbortWithError("aObjs must be a valid shape!!");
        }
        erased.m_iCombineType = ChooseCombineType(objects);
        // Anger spreads before erasing so that FeedBossPlus sees the final state: one angry piece
        // may turn the whole set angry, and an all-angry set feeds no plus.
        SpreadAngryState(objects);
        UpdateScoreModifiedObjects(objects, erased);
        // State changes append their own erased records, ahead of this set's record.
        UpdateStateModifiedObjects(objects, erased);
        // From here on pieces leave their squares. Plus and state changes find neighbours through
        // those squares, so they must already be done.
        EraseOneCombinedObjects(objects, erased);
        EraseObjectsByImpact(objects, erased);
        m_aErasedObjects.push_back(std::move(erased));
        // Runs on the finished record because it takes the type from the first erased piece.
        UnfreezeByErasing5InLine(m_aErasedObjects.back());
    }
    // A separate loop after all sets, so that the records appended by state changes have their
    // soil handled too.
    for (KQOBJECTS_ERASED& erased : m_aErasedObjects) {
        m_pController->EraseSoil(erased);
    }
}

void KQCellMapStablizer::ClearScoreOutsideEraseSet() const {
    // One erasable set, the usual case, is the whole erase set.
    if (m_aErasableSets.size() == 1) {
        m_pController->ClearObjectScore(m_aErasableSets.front());
        return;
    }
    // The controller takes a single set, so several sets are joined into one for the call, and its
    // nodes are handed back right afterwards. With no sets at all, the joined set is simply empty.
    KQObjectSet eraseSet;
    for (const KQObjectSet& objects : m_aErasableSets) {
        for (const std::shared_ptr<KQObject>& object : objects) {
            KQObjectSetNodes::Insert(eraseSet, object);
        }
    }
    m_pController->ClearObjectScore(eraseSet);
    KQObjectSetNodes::Recycle(eraseSet);
}

// Compares runtime ids, not pointers, and finds them in logarithmic time. The ids are collected in
// the constructor, so a piece still counts as part of the erase set after it has left the board.
bool KQCellMapStablizer::IsInEraseSet(const std::shared_ptr<KQObject>& object) const {
    return std::binary_search(m_aEraseSetIds.begin(), m_aEraseSetIds.end(), object->GetRuntimeID());
}

void KQCellMapStablizer::SpreadAngryState(const KQObjectSet& objects) {
    const bool anyAngry = std::any_of(objects.begin(), objects.end(),
                                      [](const auto& object) { return object->IsAngry(); });
    if (!anyAngry) {
        return;
    }
    for (const std::shared_ptr<KQObject>& object : objects) {
        // Pieces that are already angry, or whose type can't be, are passed over, so each record
        // written here stands for a real change.
        if (KQObject::GetCanAngryByType(object->GetType()) && !object->IsAngry()) {
            object->SetIsAngry(true);
            m_aStateModifiedPreErase.emplace_back(KQOBJECT_WITH_POS(object), kAngerToggled);
        }
    }
}

// Works in two phases: first it collects the neighbours that have a next state, then it changes
// them. A neighbour touched by three pieces of the set thus moves on one state, not three. The map
// is ordered by id, so the changes run in the same order whichever piece found the neighbour.
void KQCellMapStablizer::UpdateStateModifiedObjects(const KQObjectSet& objects,
                                                    const KQOBJECTS_ERASED& erased) {
    // Only special objects have a next state.
    if (m_pCellMap->HoldsOnlyNormalPieces()) {
        return;
    }
    const bool hasCollectible = std::any_of(objects.begin(), objects.end(), [](const auto& object) {
        return object->IsCollectibleObject();
    });
    // One collectible object is enough to keep the whole set from changing its neighbours.
    if (hasCollectible) {
        return;
    }
    // A boom reaches the diagonals too, after the four sides.
    static const std::vector<KQDIRECTION> boomDirs = {
        KQDIRECTION_UP,       KQDIRECTION_RIGHT,      KQDIRECTION_DOWN,      KQDIRECTION_LEFT,
        KQDIRECTION_UP_RIGHT, KQDIRECTION_RIGHT_DOWN, KQDIRECTION_DOWN_LEFT, KQDIRECTION_LEFT_UP};
    const std::vector<KQDIRECTION>& dirs =
        erased.m_iCombineType == kBoomCombination ? boomDirs : Get4Directions();
    // One change per neighbour, however many objects of the set it touches; the first wins.
    std::map<std::shared_ptr<KQObject>, KQOBJECT_MODIFIED, KQObjectIdLess> changes;
    for (const std::shared_ptr<KQObject>& object : objects) {
        const KQCell* cell = object->GetParentCellPtr();
        // A frozen piece does not affect its neighbours, and below, a neighbour on a frozen square
        // is not affected either.
        if (!cell || cell->IsFrozen()) {
            continue;
        }
        for (KQDIRECTION dir : dirs) {
            // By reference through this board: GetNeighbourObject copies cell and object.
            const std::shared_ptr<KQCell>& neighbourCell =
                m_pCellMap->GetCell(cell->GetNeighbourIndex(dir));
            if (!neighbourCell) {
                continue;
            }
            const std::shared_ptr<KQObject>& neighbour = neighbourCell->GetCellObject();
            if (!neighbour || !neighbour->HasNextState() ||
                neighbour->GetParentCellPtr()->IsFrozen()) {
                continue;
            }
            changes.emplace(neighbour, KQOBJECT_MODIFIED(KQOBJECT_WITH_POS(neighbour),
                                                         KQOBJECT_WITH_POS(object), kStateChanged));
        }
    }
    for (const auto& [neighbour, modified] : changes) {
        // The action of an earlier change may have altered the board since the neighbours were
        // collected, so each one is checked again just before its own change.
        if (!modified.IsObjectValidOnCellMap()) {
            QorLog(0, "State change object is no longer valid on cellmap, skip it!");
            continue;
        }
        const std::shared_ptr<KQObject>& changed = modified.m_kChanged.m_pObject;
        QOR_REQUIRE(changed, "Modified object must be valid!!!");
        QOR_REQUIRE(changed->HasNextState(), "Wrong object for state changing");
        // The state moves on in this call; the returned change, if there is one, holds the further
        // effects, which may add to the lists of erased, generated and moved objects.
        std::shared_ptr<KQObjectStateChange> change = changed->ChangeStateToNext();
        if (change) {
            change->PerformAction(this, modified, m_aStateModifiedPreErase, m_aNewGenerated,
                                  m_aErasedObjects, m_aObjectsMoved);
        }
    }
}

// Erasing a plain line of five also unfreezes each frozen square on the board whose piece has the
// erased type; those pieces stay where they are. If the set and its impact erased nothing, for
// example because each piece was only unfrozen, there is no first piece to take the type from and
// nothing happens.
void KQCellMapStablizer::UnfreezeByErasing5InLine(const KQOBJECTS_ERASED& erased) {
    if (erased.m_iCombineType != kPlainLine || erased.empty() ||
        !IsLineOfFive(erased.m_shape.m_iPatternType)) {
        return;
    }
    const KQOBJECT_TYPE type = erased.front().m_pObject->GetType();
    for (const std::shared_ptr<KQCell>& cell : m_pCellMap->FindAllCells()) {
        const std::shared_ptr<KQObject>& object = cell->GetCellObject();
        if (cell->IsFrozen() && object && object->GetType() == type) {
            Unfreeze(cell);
        }
    }
}

// Gives plus to the pieces around the set by its pattern and prepares the impact that is recorded
// and, for lines of five, erased later. It relies on the shape and the combine type being filled
// in already, and on the set still standing on the board.
void KQCellMapStablizer::UpdateScoreModifiedObjects(const KQObjectSet& objects,
                                                    KQOBJECTS_ERASED& erased) {
    if (erased.m_iCombineType == kGrassMakerCombination) {
        return;
    }
    QOR_REQUIRE(erased.m_shape.m_pCenterObj, "Center object must be exist!");
    // Only the plus records name the centre. Nothing moves while plus is given: its square is
    // looked up once.
    const KQOBJECT_WITH_POS center =
        m_bKeepScoreRecords ? KQOBJECT_WITH_POS(erased.m_shape.m_pCenterObj) : KQOBJECT_WITH_POS();
    const int32_t pattern = erased.m_shape.m_iPatternType;
    // Also guards the table lookups below, which have eight entries and do no range check of their
    // own.
    QOR_REQUIRE(pattern >= 1 && pattern <= 7, "Scoring invalid combination!");
    const bool heroMode = m_pLevel && m_pLevel->IsInHeroMode();
    const int32_t extra = heroMode ? kHeroExtraPlus[pattern] : kExtraPlus[pattern];
    const KQOBJECT_TYPE setType = (*objects.begin())->GetType();
    const int32_t size = m_pCellMap->GetMapSize();
    const KQCELLINDEX centerIndex = erased.m_shape.m_kCenter;

    switch (pattern) {
        // In ordinary play pattern 1 gives 1 + 0 = 1 and pattern 2 gives 1 + 1 = 2 around the set.
        // In hero mode they give 2 and 3.
        case 1:
        case 2:
            // The plus and the extra plus go to the same pieces: nothing they check changes
            // between the two, and the later record would replace the earlier.
            GivePlusAround(objects, 1 + extra, center);
            if (pattern == 2) {
                PlusAlongLineOfFour(objects, center, erased);
            }
            break;
        case 3:
        case 5: {
            // The extra plus comes on top for pieces in the centre's row or column: a neighbour of
            // the set on that row gets 1 + 2 = 3 in ordinary play, if it takes plus.
            GivePlusAround(objects, 1, center);
            std::vector<KQCELLINDEX> points;
            // A row and a column hold at most size squares each, so the list never has to grow.
            points.reserve(static_cast<size_t>(2 * size));
            auto plusOnCell = [&](int32_t x, int32_t y) {
                const std::shared_ptr<KQCell>& cell = m_pCellMap->GetCell(x, y);
                if (!cell || !cell->HasMovableObject()) {
                    return;
                }
                const std::shared_ptr<KQObject>& object = cell->GetCellObject();
                if (objects.count(object) > 0 || !object->IsNormal() || IsInEraseSet(object)) {
                    return;
                }
                // GivePlus may still refuse the piece, for instance when it is angry or not a
                // target. Its square is listed as a point of the impact all the same.
                GivePlus(object, extra, center);
                points.push_back(cell->GetIndex());
            };
            for (int32_t x = 0; x < size; ++x) {
                plusOnCell(x, centerIndex.y);
            }
            // Row and column meet only at the centre square, so no other piece can be given the
            // extra plus twice.
            for (int32_t y = 0; y < size; ++y) {
                plusOnCell(centerIndex.x, y);
            }
            erased.m_kImpact.InitAsByLine(centerIndex, points);
            break;
        }
        case 4:
        case 6: {
            GivePlusAround(objects, 1, center);
            // The pieces are picked now, while the board is complete, but erased only in
            // EraseObjectsByImpact. The set's own pieces are not among them, as their ids are in
            // the erase set too.
            erased.m_kImpact.InitAsEraseByType(centerIndex, PiecesErasedWithType(setType));
            break;
        }
        case 7:
            // Pattern 7 gives plus only as a boom combination, and then a fixed 2 whatever the
            // table or hero mode says.
            if (erased.m_iCombineType == kBoomCombination) {
                GivePlusAround(objects, 2, center);
            }
            break;
    }
}

std::vector<KQOBJECT_WITH_POS> KQCellMapStablizer::PiecesErasedWithType(KQOBJECT_TYPE type) const {
    // The movable normal pieces of the type, in runtime-id order and each id once, as a set
    // of them would hold them, without building one. Pieces of another set of this pass are
    // erased by that set, so that no piece is erased and counted twice.
    std::vector<const std::shared_ptr<KQObject>*> pieces;
    m_pCellMap->ForEachCell([&](const std::shared_ptr<KQCell>& cell) {
        if (!cell->HasMovableObject()) {
            return;
        }
        const std::shared_ptr<KQObject>& object = cell->GetCellObject();
        if (object->GetType() == type && object->IsNormal() && !IsInEraseSet(object)) {
            // Keeps pointers to the cells' own shared pointers, which avoids counting references
            // while sorting. They hold only as long as no square changes before the result is
            // built.
            pieces.push_back(&object);
        }
    });
    const auto byId = [](const std::shared_ptr<KQObject>* a, const std::shared_ptr<KQObject>* b) {
        return (*a)->GetRuntimeID() < (*b)->GetRuntimeID();
    };
    std::stable_sort(pieces.begin(), pieces.end(), byId);
    std::vector<KQOBJECT_WITH_POS> sameType;
    sameType.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        // After sorting, a neighbour that is not smaller has an equal id, so only the first of
        // each run is kept: ids 4, 4, 9 give 4 and 9.
        if (i == 0 || byId(pieces[i - 1], pieces[i])) {
            sameType.emplace_back(*pieces[i]);
        }
    }
    return sameType;
}

// Gives one more plus along the full row or column in which the line of four lies. A piece at the
// end of the line has already had 2 from GivePlusAround in ordinary play, so it ends up with 3.
void KQCellMapStablizer::PlusAlongLineOfFour(const KQObjectSet& objects,
                                             const KQOBJECT_WITH_POS& center,
                                             KQOBJECTS_ERASED& erased) {
    const std::vector<KQDIRECTION>& arms = erased.m_shape.m_aArms;
    QOR_REQUIRE(arms.size() == 2, "Shape direction should be 2!");
    // The first arm alone settles the direction; the second is only counted. An arm that is
    // diagonal stops the pass at the check below.
    const bool inColumn = arms[0] == KQDIRECTION_UP || arms[0] == KQDIRECTION_DOWN;
    const bool inRow = arms[0] == KQDIRECTION_RIGHT || arms[0] == KQDIRECTION_LEFT;
    QOR_REQUIRE(inColumn || inRow, "Wrong direction...");
    const KQCELLINDEX centerIndex = erased.m_shape.m_kCenter;
    const int32_t size = m_pCellMap->GetMapSize();
    std::vector<KQCELLINDEX> points;
    points.reserve(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; ++i) {
        const std::shared_ptr<KQCell>& cell = inColumn ? m_pCellMap->GetCell(centerIndex.x, i)
                                                       : m_pCellMap->GetCell(i, centerIndex.y);
        if (!cell || !cell->HasMovableObject()) {
            continue;
        }
        const std::shared_ptr<KQObject>& object = cell->GetCellObject();
        // Angry pieces are dropped before they become points, unlike in the row and column walk of
        // patterns 3 and 5, where they are still listed.
        if (!object->IsNormal() || object->IsAngry() || objects.count(object) > 0) {
            continue;
        }
        GivePlus(object, 1, center);
        points.push_back(cell->GetIndex());
    }
    if (inColumn) {
        erased.m_kImpact.InitAsByCol(centerIndex, points);
    } else {
        erased.m_kImpact.InitAsByRow(centerIndex, points);
    }
}

// The checked way to give plus. Pieces of the erase set are refused because they are about to
// leave the board, and the amount is added only if TakesPlus agrees.
void KQCellMapStablizer::GivePlus(const std::shared_ptr<KQObject>& object, int32_t amount,
                                  const KQOBJECT_WITH_POS& center) {
    if (!IsInEraseSet(object) && TakesPlus(object)) {
        AddPlus(object, amount, center);
    }
}

// A piece takes plus if it is normal, not angry, movable on its square, and of a type the level
// has as a target. Without a level no piece does. AddPlus relies on the type test made here.
bool KQCellMapStablizer::TakesPlus(const std::shared_ptr<KQObject>& object) const {
    // The object's own flags first: reaching its cell takes a reference.
    if (!object->IsNormal() || object->IsAngry()) {
        return false;
    }
    const KQCell* cell = object->GetParentCellPtr();
    if (!cell || !cell->HasMovableObject()) {
        return false;
    }
    // KQObjectNormal is final, so comparing the dynamic type is GetAsNormal without taking a
    // reference.
    const KQObject& base = *object;
    return typeid(base) == typeid(KQObjectNormal) && m_pLevel &&
           m_pLevel->IsObjectTypeTarget(object->GetType(), object->IsClimber());
}

// The cast is unchecked, so callers must have had a yes from TakesPlus for this object. The count
// is raised even when no records are kept; only the record depends on that setting.
void KQCellMapStablizer::AddPlus(const std::shared_ptr<KQObject>& object, int32_t amount,
                                 const KQOBJECT_WITH_POS& center) {
    auto* normal = static_cast<KQObjectNormal*>(object.get());
    normal->SetPlusCount(normal->GetPlusCount() + amount);
    if (m_bKeepScoreRecords) {
        RecordPlus(object, center);
    }
}

void KQCellMapStablizer::RecordPlus(const std::shared_ptr<KQObject>& object,
                                    const KQOBJECT_WITH_POS& center) {
    // One record per piece, in runtime-id order; a later plus replaces it. Most records
    // go to the end of the list, where they are made in place.
    const KQOBJECT_WITH_POS changed(object, object->GetParentCellPtr()->GetIndex());
    // A capacity of zero means no list has been fetched yet, so storage is taken only by passes
    // that really record a plus.
    if (m_aObjectsScored.capacity() == 0) {
        // A set gives plus to about its own size around it: one block instead of growing.
        KQStepRecordStorage::Take(m_aObjectsScored);
        m_aObjectsScored.reserve(kScoredReserved);
    }
    // Finds the first record whose id is not smaller. With records for ids 3 and 8, id 5 goes in
    // ahead of the 8, while id 8 finds its own record and replaces it.
    const auto place =
        std::lower_bound(m_aObjectsScored.begin(), m_aObjectsScored.end(), object->GetRuntimeID(),
                         [](const KQOBJECT_SCORE_MODIFIED& record, int32_t runtimeId) {
                             return record.m_kChanged.m_pObject->GetRuntimeID() < runtimeId;
                         });
    if (place != m_aObjectsScored.end() && place->m_kChanged.m_pObject == object) {
        *place = KQOBJECT_SCORE_MODIFIED(changed, center);
    } else {
        m_aObjectsScored.emplace(place, changed, center);
    }
}

// Walks the squares next to the set and gives the amount to each piece that takes plus. A piece
// that touches the set on two sides still gets the amount once, as its square is marked on the
// first visit.
void KQCellMapStablizer::GivePlusAround(const KQObjectSet& objects, int32_t amount,
                                        const KQOBJECT_WITH_POS& center) {
    // Each neighbour once and never one of the set, by its square (runtime ids are unique
    // on a board). The order of the plus given shows nowhere: the counts add up and the
    // records are kept in runtime-id order.
    const KQCellMap& map = *m_pCellMap;
    // Must come before the GetCellOnGrid calls below, which rely on the board being a full grid.
    map.RequireFullGrid();
    const int32_t size = map.GetMapSize();
    SquareMarks seen(size * size);
    // The set's squares, gathered in one walk of the set (a tree, slow to walk).
    boost::container::small_vector<const KQCell*, kInlineSetSquares> squares;
    for (const std::shared_ptr<KQObject>& object : objects) {
        // A piece that is no longer on a square has no neighbours to look at and is passed over.
        if (const KQCell* cell = object->GetParentCellPtr()) {
            seen.Mark(cell->GetX() + cell->GetY() * size);
            squares.push_back(cell);
        }
    }
    // When the set is the pass's only one, it is the whole erase set, which its marks
    // rule out already.
    const bool otherSets = !m_aEraseSetIds.empty() &&
                           !(m_aErasableSets.size() == 1 && &objects == &m_aErasableSets.front());
    for (const KQCell* cell : squares) {
        for (const GridStep& step : kSteps4) {
            // The limits are tested before the mark because an index past the edge would land on
            // another row: x = -1, y = 2 on a board of size 8 gives 15, the last square of row 1.
            const int32_t x = cell->GetX() + step.dx;
            const int32_t y = cell->GetY() + step.dy;
            // The mark first: a square of the set or one seen is not looked up again.
            if (x < 0 || x >= size || y < 0 || y >= size || !seen.Mark(x + y * size)) {
                continue;
            }
            const std::shared_ptr<KQCell>& neighbourCell = map.GetCellOnGrid(x, y);
            if (!neighbourCell || !neighbourCell->GetCellObject()) {
                continue;
            }
            const std::shared_ptr<KQObject>& neighbour = neighbourCell->GetCellObject();
            if ((!otherSets || !IsInEraseSet(neighbour)) && TakesPlus(neighbour)) {
                AddPlus(neighbour, amount, center);
            }
        }
    }
}

void KQCellMapStablizer::EraseOneCombinedObjects(const KQObjectSet& objects,
                                                 KQOBJECTS_ERASED& erased) {
    QOR_REQUIRE(m_pLevel, "Level runtime must be valid during stablizing!");
    // Plain and merging lines share EraseLine, which works out by itself whether a merged object
    // is due. A type that is not listed erases nothing.
    switch (erased.m_iCombineType) {
        case kPlainLine:
        case kMergingLine:
            EraseLine(objects, erased);
            break;
        case kBoomCombination:
            EraseBoomCombination(objects, erased);
            break;
        case kGrassMakerCombination:
            EraseGrassMakerCombination(objects, erased);
            break;
        default:
            break;
    }
}

// Erases a line piece by piece and, if its pieces merge, creates the object they become. The new
// object is only noted here; its square stays without it until ApplyNewGenObjects.
void KQCellMapStablizer::EraseLine(const KQObjectSet& objects, KQOBJECTS_ERASED& erased) {
    const std::shared_ptr<KQObject>& first = *objects.begin();
    const KQOBJECT_TYPE type = first->GetType();
    if (first->CanMerge()) {
        // Worked out ahead of the loop, while the pieces still stand on their squares.
        const KQCELLINDEX position = m_pController->CalculateNewGenPos(objects);
        QOR_REQUIRE(!(position == KQCELLINDEX::InvalidIndex),
                    "Merge object new position must be valid!");
        // The pair tells whether the type merges at all and what it becomes. A first piece that
        // can merge but yields no object stops the pass, since the line would otherwise vanish
        // without a result.
        const auto [merges, mergeType] = KQObject::GetMergeType(type);
        std::shared_ptr<KQObject> merged = merges ? m_pLevel->CreateObject(mergeType) : nullptr;
        if (!merged) {
            QOR_CONTEXT().print_current_val(first->CanMerge(), "pFirstObj->CanMerge()");
            AbortWithError("Merged Type Must Exist For object that is mergable!");
        }
        // Stored in the record too, so that the step shows the merged object together with the
        // pieces that went into it.
        erased.m_kGenerated = KQOBJECT_GENERATED(merged, position);
    }
    for (const std::shared_ptr<KQObject>& object : objects) {
        if (object->GetType() != type) {
            QOR_CONTEXT()
                .print_current_val(type, "iType")
                .print_current_val(object->GetType(), "pObj->GetType()");
            AbortWithError("A combination of erasing must be same type");
        }
        const KQCell* cell = object->GetParentCellPtr();
        QOR_REQUIRE(cell, "Object erasing must be still on board! Cell is valid!");
        if (!cell->IsFrozen()) {
            EraseObject(object, erased, false);
            continue;
        }
        // The first erasure of a frozen square only unfreezes it, unless the piece merges.
        Unfreeze(object->GetParentCell());
        // A merging piece on a frozen square is thus both unfrozen and erased in one go, while a
        // plain piece stays on its square, now free.
        if (object->CanMerge()) {
            EraseObject(object, erased, false);
        }
    }
    FeedBossPlus(objects, erased);
    if (erased.m_iCombineType == kMergingLine) {
        const KQOBJECT_GENERATED& generated = erased.m_kGenerated;
        QOR_REQUIRE(generated.m_pObject, "when merge new object must be exist!");
        // Such an object never reaches the board: it is credited to the target straight away and
        // does not enter the map of new objects.
        if (generated.m_bEraseImmediately) {
            m_pLevel->FeedObjectToTarget(generated.m_pObject);
        } else {
            AddNewGenObject(generated.m_pObject, generated.m_kPos);
        }
    }
}

// Applies to boss levels only, and only if the set's type is a target and at least one piece is
// not angry.
void KQCellMapStablizer::FeedBossPlus(const KQObjectSet& objects, KQOBJECTS_ERASED& erased) {
    if (m_pLevel->GetGameType() != KQLEVEL_TYPE_BOSS) {
        return;
    }
    const bool allAngry = std::all_of(objects.begin(), objects.end(),
                                      [](const auto& object) { return object->IsAngry(); });
    if (allAngry || !m_pLevel->IsObjectTarget(*objects.begin())) {
        return;
    }
    if (!KQVersionConfig::Config().m_bBossFightStages) {
        const int32_t fightLevel = m_pLevel->GetBossFightLevel();
        // Without the staged fights, a fight level of 0 to 2 becomes the plus itself, so level 2
        // feeds 2. For any other level, the value already in the record is fed.
        if (fightLevel >= 0 && fightLevel <= 2) {
            erased.m_iPlusToTarget = fightLevel;
        }
    }
    m_pLevel->FeedPlusToTarget(erased.m_iPlusToTarget);
}

void KQCellMapStablizer::EraseBoomCombination(const KQObjectSet& objects,
                                              KQOBJECTS_ERASED& erased) {
    QOR_REQUIRE(objects.size() <= 2, "Boom combination should have only one / two object inside!");
    // The neighbours are looked up and handled before the set itself, because the search starts
    // from the squares the set still occupies.
    for (const std::shared_ptr<KQObject>& object :
         m_pCellMap->FindObjectsAoundObjectsIn8Dir(objects)) {
        std::shared_ptr<KQCell> cell = object->GetParentCell();
        // A frozen square takes the hit by thawing, and its piece stays. An object that is neither
        // frozen nor normal is left alone here.
        if (cell->IsFrozen()) {
            Unfreeze(cell);
        } else if (object->IsNormal()) {
            EraseObject(object, erased, true);
        }
    }
    for (const std::shared_ptr<KQObject>& object : objects) {
        EraseObject(object, erased, true);
    }
}

// Handles a grass maker and water. The grass maker is recorded with both target flags false and is
// not fed to the target, while water takes the usual way through EraseObject. Any other type here
// stops the pass.
void KQCellMapStablizer::EraseGrassMakerCombination(const KQObjectSet& objects,
                                                    KQOBJECTS_ERASED& erased) {
    for (const std::shared_ptr<KQObject>& object : objects) {
        std::shared_ptr<KQCell> cell = object->GetParentCell();
        if (object->GetType() == KQOBJECT_TYPE_GRASS_MAKER) {
            // The cell is fetched at the top of the loop and kept, as the object's link to it is
            // needed before the square is emptied below.
            SpreadGrassAround(cell);
            erased.emplace_back(object, cell->GetIndex(), false, false);
            cell->SetCellObject(nullptr);
        } else if (object->GetType() == KQOBJECT_TYPE_WATER) {
            EraseObject(object, erased, true);
        } else {
            AbortWithError("error invalid state!");
        }
    }
}

// Turns the square and its side neighbours to grass, five squares at most. Squares of type none
// and squares already grass are skipped and leave no record.
void KQCellMapStablizer::SpreadGrassAround(const std::shared_ptr<KQCell>& center) {
    KQCellList cells = {center};
    for (const std::shared_ptr<KQCell>& neighbour : center->GetNeighbourCells(Get4Directions())) {
        cells.push_back(neighbour);
    }
    for (const std::shared_ptr<KQCell>& cell : cells) {
        const int32_t cellType = cell->GetCellType();
        if (cellType == KQCELL_TYPE_NONE || cellType == KQCELL_TYPE_GRASS) {
            continue;
        }
        const bool hadSoil = cellType == KQCELL_TYPE_SOIL;
        cell->SetCellType(KQCELL_TYPE_GRASS);
        if (hadSoil) {
            // This object is made only to credit the cleared soil to the target; it is not put on
            // the board.
            m_pLevel->FeedObjectToTarget(m_pLevel->CreateObject(KQOBJECT_TYPE_SOIL_TARGET));
        }
        m_aCellsModified.emplace_back(cell, kCellToGrass, hadSoil);
    }
}

// The result tells whether the shape was a line of five, not whether anything was hit. The pieces
// come from the list prepared in UpdateScoreModifiedObjects.
bool KQCellMapStablizer::EraseObjectsByImpact(const KQObjectSet& /*objects*/,
                                              KQOBJECTS_ERASED& erased) {
    if (!IsLineOfFive(erased.m_shape.m_iPatternType)) {
        return false;
    }
    const KQOBJECT_IMPACT& impact = erased.m_kImpact;
    constexpr int32_t kEraseByLine = 3;
    constexpr int32_t kEraseByType = 4;
    if (impact.m_iImpactType == kEraseByLine || impact.m_iImpactType == kEraseByType) {
        for (const KQOBJECT_WITH_POS& hit : impact.m_aObjects) {
            const bool isTarget = m_pLevel->IsObjectTarget(hit.m_pObject);
            const bool isFed = m_pLevel->FeedObjectToTarget(hit.m_pObject);
            erased.emplace_back(hit.m_pObject, hit.m_kPos, isTarget, isFed, false);
            // The square is emptied by its recorded position and not through the object's own
            // cell, so it must still be the one the piece stood on when the list was made.
            m_pCellMap->GetCell(hit.m_kPos)->SetCellObject(nullptr);
        }
    }
    return true;
}

// Credits, records and removes one piece, which must still be on a square because its cell is used
// unchecked. The flag sets the order of the two target calls: lines ask before feeding, while
// booms and water feed first, so their target flag shows the state after the feed.
void KQCellMapStablizer::EraseObject(const std::shared_ptr<KQObject>& object,
                                     KQOBJECTS_ERASED& erased, bool feedFirst) {
    KQCell* cell = object->GetParentCellPtr();
    bool isTarget = false;
    bool isFed = false;
    if (feedFirst) {
        isFed = m_pLevel->FeedObjectToTarget(object);
        isTarget = m_pLevel->IsObjectTarget(object);
    } else {
        isTarget = m_pLevel->IsObjectTarget(object);
        isFed = m_pLevel->FeedObjectToTarget(object);
    }
    // The index must be read and recorded before the next line empties the square.
    erased.emplace_back(object, cell->GetIndex(), isTarget, isFed);
    cell->SetCellObject(nullptr);
}

// Changes the square and writes its record together, so that no thaw goes missing from the step.
void KQCellMapStablizer::Unfreeze(const std::shared_ptr<KQCell>& cell) {
    cell->SetFrozen(false);
    m_aCellsModified.emplace_back(cell, kCellUnfrozen);
}

// Adds to the given set the squares of the erasable pieces still on the board and the squares that
// new and moved objects are waiting for. Entries already in the set stay, and a square named twice
// counts once.
void KQCellMapStablizer::GetAllToChangeCellsInStablizing(std::set<KQCELLINDEX>& cells) const {
    for (const KQObjectSet& objects : m_aErasableSets) {
        for (const std::shared_ptr<KQObject>& object : objects) {
            if (std::shared_ptr<KQCell> cell = object->GetParentCell()) {
                cells.insert(cell->GetIndex());
            }
        }
    }
    for (const ObjectPositions* placed : {&m_kNewGenObjects, &m_kMovedObjects}) {
        for (const auto& entry : *placed) {
            cells.insert(entry.second);
        }
    }
}

// Hands the controller the squares this pass is still going to change along with the movable flag,
// and returns its choice unchanged.
std::vector<std::shared_ptr<KQObject>> KQCellMapStablizer::FindReplacableObjects(
    bool movable) const {
    std::set<KQCELLINDEX> cells;
    GetAllToChangeCellsInStablizing(cells);
    return m_pController->FindReplacableObjects(cells, movable);
}

// An object can be moved once per pass: as soon as AddMovedObject has noted it, the answer is no.
// AddMovedObject does not check this itself, so it has to be asked beforehand.
bool KQCellMapStablizer::CanMoveObject(const std::shared_ptr<KQObject>& object) const {
    return m_kMovedObjects.count(object) == 0;
}

// Noting the same object again replaces its square, so the last call wins. The board itself
// changes only in ApplyNewGenObjects.
void KQCellMapStablizer::AddNewGenObject(const std::shared_ptr<KQObject>& object,
                                         const KQCELLINDEX& index) {
    m_kNewGenObjects.insert_or_assign(object, index);
}

// A second call for the same object overwrites the first target and does not add another move.
void KQCellMapStablizer::AddMovedObject(const std::shared_ptr<KQObject>& object,
                                        const KQCELLINDEX& index) {
    m_kMovedObjects.insert_or_assign(object, index);
}
