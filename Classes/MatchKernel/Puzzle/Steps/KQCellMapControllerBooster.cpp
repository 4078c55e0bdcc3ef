// The booster erasures of KQCellMapController: rows, columns, types, single squares and the
// stash's struck squares, the plus-count boosters and the calming booster.
#include <memory>
#include <utility>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/KQUserDataTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"
#include "Classes/MatchKernel/Puzzle/Steps/EraseCellActionReceiver.h"
#include "Classes/MatchKernel/Puzzle/Steps/EraseCellsActionReceiver.h"
#include "Classes/MatchKernel/Puzzle/Steps/EraseRowActionReceiver.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Values for a group's m_iCombineType. The boosters start their groups as plain, and only Merge
// changes a group to kMergeErasure. EraseOneRow relies on that value to tell whether a square's
// merge group was used at all.
constexpr int32_t kPlainErasure = 1;
constexpr int32_t kMergeErasure = 2;

// The last field of an erased entry: which booster took the object. The row booster also gives
// kCauseRow to the entries it lists only for their soil, and the column booster records kNoCause.
constexpr int32_t kCauseCell = 0;
constexpr int32_t kCauseRow = 1;
constexpr int32_t kCauseType = 2;
constexpr int32_t kNoCause = -1;

// The first value labels entries in the list of changed squares, the other two label entries in
// the list of changed objects, so the two zeros never meet in one list.
constexpr int32_t kCellUnfrozen = 0;
constexpr int32_t kStateChanged = 0;
constexpr int32_t kAngerToggled = 1;

// Labels for GivePlus records. They do not alter the arithmetic: the amount is passed separately,
// and the label only tells which rule gave it.
constexpr int32_t kOrdinaryPlus = 0;
constexpr int32_t kHeroExtraPlus = 1;
constexpr int32_t kRowNeighbourPlus = 2;

// Seven in ten hero-mode draws (0 to 9) above this give the ordinary plus.
constexpr long kLastExtraPlusDraw = 2;

// The records of one booster step.
struct BoosterRecords {
    KQOBJECTS_ERASED_LIST erased;
    KQCELLS_MODIFIED cellsModified;
    KQOBJECTS_STATE_MODIFIED stateModified;
    KQOBJECTS_SCORE_MODIFIED scored;
    KQOBJECTS_MOVED moved;
    KQOBJECTS_NEW_GENERATED newGenerated;

    // The init receives the addresses of these lists, not copies, so the records must stay alive
    // and in place until CreateStep has returned. Each booster keeps them as a local of the
    // function that makes that call.
    KQCELLMAP_STABLIZE_STEP_INIT StepInit() const {
        KQCELLMAP_STABLIZE_STEP_INIT init;
        init.m_pErasedObjects = &erased;
        init.m_pCellsModified = &cellsModified;
        init.m_pObjectsStateModifiedPreErase = &stateModified;
        init.m_pObjectsScored = &scored;
        init.m_pObjectsMoved = &moved;
        init.m_pObjectsNewGenerated = &newGenerated;
        return init;
    }
};

// Hits the objects of one booster operation and records what happens to them in the
// operation's lists.
class BoosterEraser {
public:
    // Everything is held by reference, so the lists and the level must outlive the eraser. This
    // form serves EraseCells, which appends to its caller's lists, while the shorter one serves
    // the boosters that build their own step. Plus scores are not passed here, because the row
    // booster writes them itself.
    BoosterEraser(const KQCellMapController& controller, KQLevelRuntimeBase& level,
                  KQOBJECTS_ERASED_LIST& erased, KQCELLS_MODIFIED& cellsModified,
                  KQOBJECTS_NEW_GENERATED& newGenerated, KQOBJECTS_STATE_MODIFIED& stateModified,
                  KQOBJECTS_MOVED& moved)
        : m_controller(controller),
          m_level(level),
          m_erased(erased),
          m_cellsModified(cellsModified),
          m_newGenerated(newGenerated),
          m_stateModified(stateModified),
          m_moved(moved) {}

    BoosterEraser(const KQCellMapController& controller, KQLevelRuntimeBase& level,
                  BoosterRecords& records)
        : BoosterEraser(controller, level, records.erased, records.cellsModified,
                        records.newGenerated, records.stateModified, records.moved) {}

    // The square thaws; its object stays.
    void Unfreeze(const std::shared_ptr<KQCell>& cell) {
        cell->SetFrozen(false);
        m_cellsModified.emplace_back(cell, kCellUnfrozen);
    }

    // The square's object leaves the board: its entry in the group, counted for the targets.
    void Erase(const std::shared_ptr<KQCell>& cell, KQOBJECTS_ERASED& group, bool direct,
               int32_t cause) {
        // The object is copied out and its entry built before the square is emptied. The target
        // question is asked before the feeding, so isTarget describes the level as it was before
        // this object was counted.
        const std::shared_ptr<KQObject> object = cell->GetCellObject();
        const bool isTarget = m_level.IsObjectTarget(object);
        const bool isFed = m_level.FeedObjectToTarget(object);
        group.emplace_back(object, cell->GetIndex(), isTarget, isFed, direct, cause);
        cell->SetCellObject(nullptr);
    }

    // The square's erasable object is hit: an object with a next state changes through the
    // receiver, a merging object turns mergeGroup into its merge group, any other is erased
    // into group.
    void Hit(const std::shared_ptr<KQCell>& cell, KQBoosterActionReceiver& receiver,
             KQOBJECTS_ERASED& group, KQOBJECTS_ERASED& mergeGroup, int32_t cause) {
        // The square must hold an object; the callers check that first. The order of the tests
        // decides the outcome: an object that has a next state and can also merge only changes
        // state. A state change adds no entry to group or mergeGroup, so both may still be empty
        // afterwards.
        const std::shared_ptr<KQObject> object = cell->GetCellObject();
        if (object->HasNextState()) {
            ChangeState(object, receiver);
        } else if (object->CanMerge()) {
            Merge(cell, mergeGroup, cause);
        } else {
            Erase(cell, group, true, cause);
        }
    }

    // The erase-cell booster on the square's erasable object: one group shaped by the object,
    // kept when it erased or generated something.
    void EraseOneObject(const std::shared_ptr<KQCell>& cell, KQBoosterActionReceiver& receiver) {
        // The same group is passed for plain erasure and for merging, so whichever happens ends up
        // in this one group. Its shape is taken before the hit, since the hit may empty the
        // square.
        KQOBJECTS_ERASED group;
        group.m_shape.Init(cell->GetCellObject());
        group.m_iCombineType = kPlainErasure;
        Hit(cell, receiver, group, group, kCauseCell);
        m_controller.EraseSoil(group);
        // After a mere state change the group has no entries and no generated object, so it is
        // dropped; what happened is already in the other lists. An erasure leaves one entry, and a
        // merge leaves one entry plus the generated object.
        if (!group.empty() || group.m_kGenerated.m_pObject) {
            m_erased.push_back(std::move(group));
        }
    }

private:
    // The object is erased into the group, which becomes a merge group; the square takes the
    // merged object unless that one is counted for the targets at once.
    void Merge(const std::shared_ptr<KQCell>& cell, KQOBJECTS_ERASED& group, int32_t cause) {
        // The merged object is created before Erase empties the square, because its type comes
        // from the object still standing there. A type without a merge result gives a null object
        // and is fatal before the square is touched.
        const auto [merges, mergeType] = KQObject::GetMergeType(cell->GetCellObject()->GetType());
        const std::shared_ptr<KQObject> merged = merges ? m_level.CreateObject(mergeType) : nullptr;
        QOR_REQUIRE(merged, "Merge type must be valid!");
        group.m_iCombineType = kMergeErasure;
        Erase(cell, group, true, cause);
        // This must follow Erase, which sets the square to null and would otherwise wipe out the
        // merged object. When the generated record says it is erased immediately, the object is
        // only fed to the targets and the square stays empty for the fill.
        group.m_kGenerated = KQOBJECT_GENERATED(merged, cell->GetIndex());
        if (group.m_kGenerated.m_bEraseImmediately) {
            m_level.FeedObjectToTarget(merged);
        } else {
            cell->SetCellObject(merged);
        }
    }

    // The object's state change acts through the receiver, whose new and moved objects are
    // placed at once so that the next square of the operation sees them.
    void ChangeState(const std::shared_ptr<KQObject>& object, KQBoosterActionReceiver& receiver) {
        // Built before ChangeStateToNext, so the position recorded is the one the object had
        // before its state changed.
        const KQOBJECT_MODIFIED modified(KQOBJECT_WITH_POS(object), kStateChanged);
        const std::shared_ptr<KQObjectStateChange> change = object->ChangeStateToNext();
        if (!change) {
            QorLog(2, "%s:%d, %s", "ChangeState", __LINE__,
                   "Object with a next state gave no state change!");
            // The hit ends without a record and the object stays on its square; the operation goes
            // on with its next square.
            return;
        }
        // The change receives the operation's whole erased list, not the current group. Groups it
        // adds therefore stand before the group of the square being hit, which is pushed only
        // after Hit returns.
        change->PerformAction(&receiver, modified, m_stateModified, m_newGenerated, m_erased,
                              m_moved);
        receiver.ApplyNewAndMoveToCellMap(*m_controller.GetCellMap());
    }

    const KQCellMapController& m_controller;
    // A plain reference: the controller holds the level only weakly, so the shared pointer that
    // each booster keeps in its local variable is what keeps the level alive while the eraser
    // works.
    KQLevelRuntimeBase& m_level;
    KQOBJECTS_ERASED_LIST& m_erased;
    KQCELLS_MODIFIED& m_cellsModified;
    KQOBJECTS_NEW_GENERATED& m_newGenerated;
    KQOBJECTS_STATE_MODIFIED& m_stateModified;
    KQOBJECTS_MOVED& m_moved;
};

// A movable calm normal piece that the level counts for a target: the pieces the plus
// boosters reward.
bool IsCalmTargetPiece(const KQLevelRuntimeBase* level, const std::shared_ptr<KQCell>& cell) {
    // Null arguments simply answer no. PlusRowNeighbours can thus pass a neighbour without
    // checking that it exists, and the plus boosters can run without a level, in which case no
    // piece qualifies.
    if (!level || !cell || !cell->HasMovableObject()) {
        return false;
    }
    const std::shared_ptr<KQObject>& object = cell->GetCellObject();
    // The normal part is tested as well as the normal flag, because GivePlus uses that part
    // without a check of its own.
    return object->IsNormal() && !object->IsAngry() && object->GetAsNormal() &&
           level->IsObjectTarget(object);
}

void GivePlus(const std::shared_ptr<KQObject>& piece, int32_t amount,
              const KQOBJECT_WITH_POS& cause, KQOBJECT_SCORE_MODIFY_TYPE modifyType,
              KQOBJECTS_SCORE_MODIFIED& scored) {
    // The piece must have passed IsCalmTargetPiece, which guarantees the normal part. The amount
    // is added to what the piece already carries: a count of 2 with an amount of 1 becomes 3.
    const std::shared_ptr<KQObjectNormal> normal = piece->GetAsNormal();
    normal->SetPlusCount(normal->GetPlusCount() + amount);
    scored.emplace_back(KQOBJECT_WITH_POS(piece), cause, modifyType);
}

// The row booster rewards the calm target pieces just above and below an erased square.
void PlusRowNeighbours(const KQLevelRuntimeBase& level, const std::shared_ptr<KQCell>& cell,
                       KQOBJECTS_SCORE_MODIFIED& scored) {
    // The cause is the object still on the square, so this has to run before that object is hit.
    // Only the square's own column is looked at, so a piece beside the row gains 1 for the one
    // square next to it, however many squares of the row are hit.
    const KQOBJECT_WITH_POS cause(cell->GetCellObject(), cell->GetIndex());
    for (KQDIRECTION dir : {KQDIRECTION_UP, KQDIRECTION_DOWN}) {
        const std::shared_ptr<KQCell> neighbour = cell->GetNeighbourCell(dir);
        if (IsCalmTargetPiece(&level, neighbour)) {
            GivePlus(neighbour->GetCellObject(), 1, cause, kRowNeighbourPlus, scored);
        }
    }
}

bool HasMovableNormalPiece(const KQCell& cell) {
    // Anger is not tested, so the column and type boosters take angry pieces as well as calm ones.
    return cell.HasMovableObject() && cell.GetCellObject()->IsNormal();
}

}  // namespace

// Plain erasures of the whole row share one group, while each merging object gets a group of its
// own, since a group holds a single generated object. The merge groups are pushed during the walk
// and the shared group after it, so it comes last. Once CanEraseRow agrees, a step is returned
// even if nothing was recorded.
std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::EraseOneRow(int32_t row) {
    QOR_REQUIRE(m_pCellMap, "CellMap must be valid!");
    if (!m_pCellMap->CanEraseRow(row)) {
        return nullptr;
    }
    const std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    QOR_REQUIRE(level, "Level instance must be valid!");
    BoosterRecords records;
    BoosterEraser eraser(*this, *level, records);
    EraseRowActionReceiver receiver(*this, row);
    KQOBJECTS_ERASED rowGroup;
    rowGroup.m_iCombineType = kPlainErasure;
    for (int32_t x = 0; x < m_pCellMap->GetMapSize(); ++x) {
        const std::shared_ptr<KQCell> cell = m_pCellMap->GetCell(x, row);
        // Tested before the object, so a frozen square thaws here even when it is empty; the
        // single-square boosters skip empty squares first. The thaw uses up the hit: the object
        // stays and the neighbours get no plus.
        if (cell->IsFrozen()) {
            eraser.Unfreeze(cell);
            continue;
        }
        const std::shared_ptr<KQObject> object = cell->GetCellObject();
        if (!object) {
            continue;
        }
        if (!object->CanBeErasedByItem(KQITEM_ERASE_ROW)) {
            // The object stays, so it is not counted for the targets; only the soil under
            // it goes (EraseSoil below).
            if (cell->GetCellType() == KQCELL_TYPE_SOIL && object->CanEraseSoil()) {
                rowGroup.emplace_back(object, cell->GetIndex(), level->IsObjectTarget(object),
                                      false, false, kCauseRow);
            }
            continue;
        }
        // Comes before Hit, which may empty the square that supplies the cause. The neighbours are
        // rewarded even when the object only changes state.
        PlusRowNeighbours(*level, cell, records.scored);
        KQOBJECTS_ERASED mergeGroup;
        mergeGroup.m_shape.Init(object);
        eraser.Hit(cell, receiver, rowGroup, mergeGroup, kCauseRow);
        if (mergeGroup.m_iCombineType == kMergeErasure) {
            records.erased.push_back(std::move(mergeGroup));
        }
    }
    // EraseSoil marks the entries of the group, so it has to run before the group is moved into
    // the records.
    EraseSoil(rowGroup);
    // Entries listed only for their soil count here too, so the group can be kept although no
    // object left the board.
    if (!rowGroup.empty()) {
        records.erased.push_back(std::move(rowGroup));
    }
    // A named variable is needed because CreateStep takes the init by non-const reference. The
    // false marks the cascade as not belonging to a player's swap.
    KQCELLMAP_STABLIZE_STEP_INIT init = records.StepInit();
    return CreateStep(init, false);
}

// Unlike the row booster, this one uses no receiver and never goes through Hit: pieces are removed
// outright, without thawing, state changes, merges or plus for neighbours.
std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::EraseOneCol(int32_t col) {
    QOR_REQUIRE(m_pCellMap, "CellMap must be valid!");
    if (!m_pCellMap->CanEraseCol(col)) {
        return nullptr;
    }
    const std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    QOR_REQUIRE(level, "Level instance must be valid!");
    BoosterRecords records;
    BoosterEraser eraser(*this, *level, records);
    KQOBJECTS_ERASED colGroup;
    colGroup.m_iCombineType = kPlainErasure;
    for (int32_t y = 0; y < m_pCellMap->GetMapSize(); ++y) {
        const std::shared_ptr<KQCell> cell = m_pCellMap->GetCell(col, y);
        if (HasMovableNormalPiece(*cell)) {
            eraser.Erase(cell, colGroup, true, kNoCause);
        }
    }
    // Nothing on the board has changed at this point, because Erase is the only change in the loop
    // and adds an entry each time.
    if (colGroup.empty()) {
        return nullptr;
    }
    EraseSoil(colGroup);
    records.erased.push_back(std::move(colGroup));
    KQCELLMAP_STABLIZE_STEP_INIT init = records.StepInit();
    return CreateStep(init, false);
}

// The index only marks the tapped square; the type alone selects the pieces. With five matching
// pieces, one of them on the index, the group has five entries and one is direct. If the index
// holds something else, no entry is direct.
std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::EraseOneType(const KQCELLINDEX& index,
                                                                         KQOBJECT_TYPE type) {
    QOR_REQUIRE(m_pCellMap, "CellMap Must be valid!");
    if (!m_pCellMap->CanEraseType(type)) {
        return nullptr;
    }
    const std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    QOR_REQUIRE(level, "Level Must be valid!");
    BoosterRecords records;
    BoosterEraser eraser(*this, *level, records);
    KQOBJECTS_ERASED typeGroup;
    typeGroup.m_iCombineType = kPlainErasure;
    std::vector<KQOBJECT_WITH_POS> listed;
    for (const std::shared_ptr<KQCell>& cell : m_pCellMap->FindAllCells()) {
        if (!HasMovableNormalPiece(*cell) || cell->GetCellObject()->GetType() != type) {
            continue;
        }
        // Noted before Erase takes the object off the square; the impact record built after the
        // loop needs every piece with its position.
        listed.emplace_back(cell->GetCellObject(), cell->GetIndex());
        eraser.Erase(cell, typeGroup, cell->GetIndex() == index, kCauseType);
    }
    if (typeGroup.empty()) {
        return nullptr;
    }
    typeGroup.m_kImpact.InitAsEraseByType(index, listed);
    EraseSoil(typeGroup);
    records.erased.push_back(std::move(typeGroup));
    KQCELLMAP_STABLIZE_STEP_INIT init = records.StepInit();
    return CreateStep(init, false);
}

std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::EraseOneCell(const KQCELLINDEX& index) {
    QOR_REQUIRE(m_pCellMap, "CellMap Must be valid!");
    if (!m_pCellMap->CanEraseCell(index)) {
        return nullptr;
    }
    const std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    QOR_REQUIRE(level, "Level Must be valid!");
    const std::shared_ptr<KQCell> cell = m_pCellMap->GetCell(index);
    const std::shared_ptr<KQObject> object = cell->GetCellObject();
    // An empty square gives no step, even when it is frozen, because this test comes before the
    // thaw.
    if (!object) {
        return nullptr;
    }
    BoosterRecords records;
    BoosterEraser eraser(*this, *level, records);
    if (cell->IsFrozen()) {
        eraser.Unfreeze(cell);
    } else if (object->CanBeErasedByItem(KQITEM_ERASE_CELL)) {
        EraseCellActionReceiver receiver(*this, object);
        eraser.EraseOneObject(cell, receiver);
    } else {
        return nullptr;
    }
    KQCELLMAP_STABLIZE_STEP_INIT init = records.StepInit();
    return CreateStep(init, false);
}

void KQCellMapController::EraseCells(const std::set<KQCELLINDEX>& cells,
                                     KQOBJECTS_ERASED_LIST& erased, KQCELLS_MODIFIED& cellsModified,
                                     KQOBJECTS_NEW_GENERATED& newGenerated,
                                     KQOBJECTS_STATE_MODIFIED& stateModified,
                                     KQOBJECTS_MOVED& moved) {
    QOR_REQUIRE(m_pCellMap, "CellMap Must be valid!");
    const std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    QOR_REQUIRE(level, "Level Must be valid!");
    BoosterEraser eraser(*this, *level, erased, cellsModified, newGenerated, stateModified, moved);
    // One receiver serves the whole operation and is given the full set, so it knows all the
    // struck squares while each one is being handled.
    EraseCellsActionReceiver receiver(*this, cells);
    for (const KQCELLINDEX& index : cells) {
        // Asked at the moment of each visit, so the answer reflects what earlier squares of the
        // set have already changed, including objects that a state change placed or moved.
        if (!m_pCellMap->CanEraseCell(index)) {
            continue;
        }
        const std::shared_ptr<KQCell> cell = m_pCellMap->GetCell(index);
        const std::shared_ptr<KQObject>& object = cell->GetCellObject();
        if (!object) {
            continue;
        }
        if (cell->IsFrozen()) {
            eraser.Unfreeze(cell);
        } else if (object->CanBeErasedByItem(KQITEM_ERASE_CELL)) {
            eraser.EraseOneObject(cell, receiver);
        }
    }
}

// The level is not required: without one no piece qualifies, and the step is made with empty
// scores. Each rewarded piece is recorded as its own cause.
std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::PlusTargetObjects(int32_t plus) {
    QOR_REQUIRE(m_pCellMap, "CellMap must be valid!");
    const std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    BoosterRecords records;
    for (const std::shared_ptr<KQCell>& cell : m_pCellMap->FindAllCells()) {
        if (IsCalmTargetPiece(level.get(), cell)) {
            const std::shared_ptr<KQObject>& piece = cell->GetCellObject();
            GivePlus(piece, plus, KQOBJECT_WITH_POS(piece), kOrdinaryPlus, records.scored);
        }
    }
    KQCELLMAP_STABLIZE_STEP_INIT init = records.StepInit();
    return CreateStep(init, false);
}

std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::MakeAngryObjectsHappy() {
    QOR_REQUIRE(m_pCellMap, "CellMap must be valid!");
    BoosterRecords records;
    // The angry objects are gathered first and calmed afterwards, so the search never runs over a
    // board that is changing. No level is needed.
    const KQObjectSet angry = m_pCellMap->FindAllMovableObjects(
        [](const std::shared_ptr<KQObject>& object) { return object && object->IsAngry(); });
    for (const std::shared_ptr<KQObject>& object : angry) {
        object->SetIsAngry(false);
        records.stateModified.emplace_back(KQOBJECT_WITH_POS(object), kAngerToggled);
    }
    KQCELLMAP_STABLIZE_STEP_INIT init = records.StepInit();
    return CreateStep(init, false);
}

// Returns the records and makes no step, so the caller has to present them. No piece is rewarded
// twice; a count above the number of candidates rewards each of them once.
KQOBJECTS_SCORE_MODIFIED KQCellMapController::PlusRandomTargetObjects(int32_t count, int32_t plus,
                                                                      int32_t extraPlus) {
    QOR_REQUIRE(m_pCellMap, "CellMap must be valid!");
    const std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    std::vector<std::shared_ptr<KQObject>> candidates;
    for (const std::shared_ptr<KQObject>& object : m_pCellMap->FindAllMovableObjects()) {
        if (IsCalmTargetPiece(level.get(), object->GetParentCell())) {
            candidates.push_back(object);
        }
    }
    // Shuffled with one draw per entry from the second on, so a seeded run rewards the same
    // pieces.
    for (size_t i = 1; i < candidates.size(); ++i) {
        // Entry i swaps with a random entry from 0 to i, itself included. Four candidates take
        // three draws, modulo 2, 3 and 4; one or none takes no draw. The whole list is shuffled
        // even for a small count, so the number of shuffle draws depends on the candidates alone.
        std::swap(candidates[i], candidates[KQRandomNext() % (i + 1)]);
    }
    KQOBJECTS_SCORE_MODIFIED scored;
    // The index is cast to a signed type so that a negative count rewards nothing instead of
    // turning into a huge unsigned limit.
    for (size_t i = 0; i < candidates.size() && static_cast<int64_t>(i) < count; ++i) {
        const std::shared_ptr<KQObject>& piece = candidates[i];
        // One further draw for each rewarded piece, after all the shuffle draws: 0, 1 and 2 give
        // extraPlus, 3 to 9 give plus. With four candidates and a count of 2 that makes five draws
        // in all; changing their number or order changes every later result of a seeded run.
        if (KQRandomNext() % 10 > kLastExtraPlusDraw) {
            GivePlus(piece, plus, KQOBJECT_WITH_POS(piece), kOrdinaryPlus, scored);
        } else {
            GivePlus(piece, extraPlus, KQOBJECT_WITH_POS(piece), kHeroExtraPlus, scored);
        }
    }
    return scored;
}
