// The step classes declared in KQRuntimeTypes.h, apart from the records because only they
// depend on the board controller and the cell map's match rules.
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQStepRecordStorage.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// A null source leaves the field at its earlier value. The value is copied even when the producer
// gives its records up, so m_bGiveRecords has no say here.
template <typename Record>
void CopyIfPresent(const Record* source, Record& field) {
    if (source) {
        field = *source;
    }
}

// Moves the record when the producer gives it up, else copies it.
template <typename Record>
void TakeRecord(const KQCELLMAP_STABLIZE_STEP_INIT& init, const Record& source, Record& field) {
    // The init points at its records as const, so the cast is what allows the move. Afterwards the
    // producer's record is only in a moved-from state and must be cleared or refilled before it is
    // read again.
    if (init.m_bGiveRecords) {
        field = std::move(const_cast<Record&>(source));
    } else {
        field = source;
    }
}

template <typename Entry>
bool IsEmptyRecord(const std::vector<Entry>& record) {
    return record.empty();
}

// A frame count without frames still counts as content, so such a record is taken over whole
// instead of clearing the step's field.
bool IsEmptyRecord(const KQOBJECT_FRAMES& record) {
    return record.m_aFrames.empty() && record.m_iFrameCount == 0;
}

// Clearing a vector drops its entries but keeps its capacity, which is the room that TakeIfPresent
// wants to save.
template <typename Entry>
void ClearRecord(std::vector<Entry>& record) {
    record.clear();
}

// The count has to go together with the list, otherwise IsEmptyRecord would no longer see the
// record as empty.
void ClearRecord(KQOBJECT_FRAMES& record) {
    record.m_aFrames.clear();
    record.m_iFrameCount = 0;
}

// Most records of a step are empty: they empty the step's list in place (without a call
// or a move on the way), so a kept step keeps its lists' room.
template <typename Record>
void TakeIfPresent(const KQCELLMAP_STABLIZE_STEP_INIT& init, const Record* source, Record& field) {
    // Null and empty differ: a null source means the producer says nothing and the field stays as
    // it is, while an empty record clears the field.
    if (!source) {
        return;
    }
    if (IsEmptyRecord(*source)) {
        ClearRecord(field);
    } else {
        TakeRecord(init, *source, field);
    }
}

}  // namespace

// The step comes back blank, with its kind as the only thing set. It gets its controller, cell map
// and records from Init, and until then IsStable answers false. A kind outside the five cases
// throws instead of giving null.
std::shared_ptr<KQCellMapStablizeStep> KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE kind) {
    switch (kind) {
        case KQSTABLIZE_STEP_TYPE_STABLIZE:
            return std::make_shared<KQCellMapStablizeStep>();
        case KQSTABLIZE_STEP_TYPE_SHUFFLE:
            return std::make_shared<KQCellMapShuffleStep>();
        case KQSTABLIZE_STEP_TYPE_STASH:
            return std::make_shared<KQCellMapStashStep>();
        case KQSTABLIZE_STEP_TYPE_END:
            return std::make_shared<KQCellMapEndStep>();
        case KQSTABLIZE_STEP_TYPE_AFTER_END:
            return std::make_shared<KQCellMapAfterEndStep>();
        default:
            throw std::invalid_argument("Invalid step type!");
    }
}

KQCellMapStablizeStep::KQCellMapStablizeStep()
    : KQCellMapStablizeStep(KQSTABLIZE_STEP_TYPE_STABLIZE) {}

// Each derived step passes its own kind through this constructor, so the kind is settled at
// construction and Reset does not touch it. A kept step can therefore be used again only as the
// same kind.
KQCellMapStablizeStep::KQCellMapStablizeStep(KQSTABLIZE_STEP_TYPE kind) : m_iStepType(kind) {}

// These are the same three records that Reset hands to KQStepRecordStorage. A record added to one
// of the two places belongs in the other as well.
KQCellMapStablizeStep::~KQCellMapStablizeStep() {
    KQStepRecordStorage::Recycle(m_kMoveFrames);
    KQStepRecordStorage::Recycle(m_aErasedObjects);
    KQStepRecordStorage::Recycle(m_aObjectsScored);
}

// Brings a used step back to blank before another Init. This matters because Init skips records
// whose pointer is null, so without a reset the entries of the earlier use would still be there.
// Three records go back to the shared storage, while the other lists are cleared in place.
void KQCellMapStablizeStep::Reset() {
    m_bIsMove = false;
    m_pCellMap.reset();
    m_pController.reset();
    KQStepRecordStorage::Recycle(m_kMoveFrames);
    KQStepRecordStorage::Recycle(m_aErasedObjects);
    KQStepRecordStorage::Recycle(m_aObjectsScored);
    m_aCellsModified.clear();
    m_aObjectsStateModifiedPreErase.clear();
    m_aObjectsNewGenerated.clear();
    m_aObjectsMoved.clear();
    m_aObjectsStateModifiedPostFill.clear();
    m_aObjectsNewGeneratedPostFill.clear();
    m_aObjectsScoreModifiedPostFill.clear();
    m_aSquirtGunModifiedPostFill.clear();
    m_aSuperPoints.clear();
}

// Without a controller it returns false before any member is changed. Otherwise each record is
// cleared, moved or copied on its own, depending on whether it is empty and whether the producer
// gives its records up. Records with a null pointer are left alone.
bool KQCellMapStablizeStep::Init(const std::shared_ptr<KQCellMapController>& controller,
                                 const KQCELLMAP_STABLIZE_STEP_INIT& init) {
    if (!controller) {
        QorLog(2, "%s:%d, %s", "Init", __LINE__, "Controller must be valid!");
        return false;
    }
    m_pController = controller;
    // The map is taken from the controller once, here. IsStable later asks this map and does not
    // go through the controller again.
    m_pCellMap = controller->GetCellMap();
    m_bIsMove = init.m_bIsMove;
    TakeIfPresent(init, init.m_pMoveFrames, m_kMoveFrames);
    TakeIfPresent(init, init.m_pErasedObjects, m_aErasedObjects);
    TakeIfPresent(init, init.m_pCellsModified, m_aCellsModified);
    TakeIfPresent(init, init.m_pObjectsStateModifiedPreErase, m_aObjectsStateModifiedPreErase);
    TakeIfPresent(init, init.m_pObjectsScored, m_aObjectsScored);
    TakeIfPresent(init, init.m_pObjectsMoved, m_aObjectsMoved);
    TakeIfPresent(init, init.m_pObjectsNewGenerated, m_aObjectsNewGenerated);
    TakeIfPresent(init, init.m_pObjectsStateModifiedPostFill, m_aObjectsStateModifiedPostFill);
    TakeIfPresent(init, init.m_pObjectsScoreModifiedPostFill, m_aObjectsScoreModifiedPostFill);
    TakeIfPresent(init, init.m_pObjectsNewGeneratedPostFill, m_aObjectsNewGeneratedPostFill);
    TakeIfPresent(init, init.m_pSuperPoints, m_aSuperPoints);
    TakeIfPresent(init, init.m_pSquirtGunModifiedPostFill, m_aSquirtGunModifiedPostFill);
    return true;
}

// Runs the next round with the move flag this step was given, so the flag carries on from step to
// step. Null comes back when there is no controller, as well as when the controller itself returns
// null.
std::shared_ptr<KQCellMapStablizeStep> KQCellMapStablizeStep::Stablize() {
    const std::shared_ptr<KQCellMapController> controller = GetController();
    return controller ? controller->Stablize(m_bIsMove, false) : nullptr;
}

// With no map, as before Init or after Reset, the answer is false rather than an error.
bool KQCellMapStablizeStep::IsStable() const {
    return m_pCellMap && m_pCellMap->CheckIsStable();
}

const KQOBJECTS_ERASED_LIST& KQCellMapStablizeStep::GetErasedObjects() const {
    return m_aErasedObjects;
}

const KQOBJECT_FRAMES& KQCellMapStablizeStep::GetMoveFrames() const {
    return m_kMoveFrames;
}

const KQCELLS_MODIFIED& KQCellMapStablizeStep::GetCellsModified() const {
    return m_aCellsModified;
}

const KQOBJECTS_STATE_MODIFIED& KQCellMapStablizeStep::GetObjectsStateModifiedPreErase() const {
    return m_aObjectsStateModifiedPreErase;
}

const KQOBJECTS_SCORE_MODIFIED& KQCellMapStablizeStep::GetObjectsScored() const {
    return m_aObjectsScored;
}

const KQOBJECTS_NEW_GENERATED& KQCellMapStablizeStep::GetObjectsNewGenerated() const {
    return m_aObjectsNewGenerated;
}

const KQOBJECTS_MOVED& KQCellMapStablizeStep::GetObjectsMoved() const {
    return m_aObjectsMoved;
}

const KQOBJECTS_STATE_MODIFIED& KQCellMapStablizeStep::GetObjectsStateModifiedPostFill() const {
    return m_aObjectsStateModifiedPostFill;
}

const KQOBJECTS_SCORE_MODIFIED& KQCellMapStablizeStep::GetObjectsScoreModifiedPostFill() const {
    return m_aObjectsScoreModifiedPostFill;
}

const KQOBJECTS_SQUIRT_GUN_MODIFIED& KQCellMapStablizeStep::GetSquirtGunModifiedPostFill() const {
    return m_aSquirtGunModifiedPostFill;
}

const KQOBJECTS_NEW_GENERATED& KQCellMapStablizeStep::GetObjectsNewGeneratedPostFill() const {
    return m_aObjectsNewGeneratedPostFill;
}

const KQOBJECT_SUPER_POINTS& KQCellMapStablizeStep::GetSuperPoints() const {
    return m_aSuperPoints;
}

// A plain step has no member for this result or the four below, so each of these getters builds an
// empty value and returns it by value. The shuffle and stash steps define their own for the
// results they hold.
KQOBJECTS_WITH_POS KQCellMapStablizeStep::GetShuffleResult() const {
    return {};
}

KQOBJECT_CLAMPBOX_RESULT KQCellMapStablizeStep::GetClampBoxResult() const {
    return {};
}

KQOBJECT_ELECTRODE_RESULT KQCellMapStablizeStep::GetElectrodeResult() const {
    return {};
}

KQOBJECTS_MOVED_CYCLE KQCellMapStablizeStep::GetCycleObjectsMoved() const {
    return {};
}

KQOBJECT_CLIMBER_RESULT KQCellMapStablizeStep::GetClimberResult() const {
    return {};
}

KQCellMapShuffleStep::KQCellMapShuffleStep()
    : KQCellMapStablizeStep(KQSTABLIZE_STEP_TYPE_SHUFFLE) {}

// The base part runs first, so when the shuffle result turns out to be missing, the controller and
// the records have already been taken, possibly by moving them. After a false return the init's
// records can't be assumed untouched.
bool KQCellMapShuffleStep::Init(const std::shared_ptr<KQCellMapController>& controller,
                                const KQCELLMAP_STABLIZE_STEP_INIT& init) {
    if (!KQCellMapStablizeStep::Init(controller, init)) {
        return false;
    }
    if (!init.m_pShuffleResult) {
        QorLog(2, "%s:%d, %s", "Init", __LINE__, "Shuffle result must be valid!");
        return false;
    }
    // Copied in either case, so the producer keeps its shuffle result even when it gives up the
    // other records.
    m_aShuffleResult = *init.m_pShuffleResult;
    return true;
}

KQOBJECTS_WITH_POS KQCellMapShuffleStep::GetShuffleResult() const {
    return m_aShuffleResult;
}

KQCellMapStashStep::KQCellMapStashStep() : KQCellMapStablizeStep(KQSTABLIZE_STEP_TYPE_STASH) {}

// Unlike the shuffle result, the four results here are optional: a null one is not an error and
// leaves its field unchanged.
bool KQCellMapStashStep::Init(const std::shared_ptr<KQCellMapController>& controller,
                              const KQCELLMAP_STABLIZE_STEP_INIT& init) {
    if (!KQCellMapStablizeStep::Init(controller, init)) {
        return false;
    }
    CopyIfPresent(init.m_pClampBoxResult, m_kClampBoxResult);
    CopyIfPresent(init.m_pElectrodeResult, m_kElectrodeResult);
    CopyIfPresent(init.m_pClimberResult, m_kClimberResult);
    CopyIfPresent(init.m_pCycleObjectsMoved, m_aCycleObjectsMoved);
    return true;
}

KQOBJECT_CLAMPBOX_RESULT KQCellMapStashStep::GetClampBoxResult() const {
    return m_kClampBoxResult;
}

KQOBJECT_ELECTRODE_RESULT KQCellMapStashStep::GetElectrodeResult() const {
    return m_kElectrodeResult;
}

KQOBJECTS_MOVED_CYCLE KQCellMapStashStep::GetCycleObjectsMoved() const {
    return m_aCycleObjectsMoved;
}

KQOBJECT_CLIMBER_RESULT KQCellMapStashStep::GetClimberResult() const {
    return m_kClimberResult;
}

KQCellMapEndStep::KQCellMapEndStep() : KQCellMapStablizeStep(KQSTABLIZE_STEP_TYPE_END) {}

// The flag must fall with the rest. Left set, it would make a reused end step skip the search for
// a possible move.
void KQCellMapEndStep::Reset() {
    KQCellMapStablizeStep::Reset();
    m_bPossibleMoveKept = false;
}

// Decides what follows when the cascade has ended, in a fixed order: an extra step first, then a
// shuffle if no move is left, and only then storing the level. Null means that no further step
// follows.
std::shared_ptr<KQCellMapStablizeStep> KQCellMapEndStep::Stablize() {
    const std::shared_ptr<KQCellMapController> controller = GetController();
    if (!controller) {
        return nullptr;
    }
    // A pending extra step wins over everything below, so the level is neither searched for moves
    // nor stored in this call.
    if (std::shared_ptr<KQCellMapStablizeStep> extra = controller->ExecuteExtraStep()) {
        return extra;
    }
    const std::shared_ptr<KQLevelRuntimeBase> level = controller->GetLevel();
    if (!level) {
        return nullptr;
    }
    // When the flag says a possible move is still there, the short circuit spares the search over
    // the board.
    if (!m_bPossibleMoveKept && !level->IsPossibleMoveExist(false)) {
        return controller->CreateShuffleStep(IsMove());
    }
    // Reached only with no extra step to run and a move known or found to exist, so a board that
    // needs a shuffle is not stored here.
    level->StoreLevel();
    return nullptr;
}

KQCellMapAfterEndStep::KQCellMapAfterEndStep()
    : KQCellMapStablizeStep(KQSTABLIZE_STEP_TYPE_AFTER_END) {}
