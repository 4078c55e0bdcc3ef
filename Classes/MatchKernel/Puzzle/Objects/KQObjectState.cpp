/*
 * Carries state changes from hit objects to the board. An object returns a record with its from
 * and to states; PerformAction lists the change, erases a finished object and clears its square,
 * then lets a subclass that asks for it add its own effects. Those go into the output lists of the
 * pass and, for generated and moved objects, to the receiver as well. As the common part runs
 * first, the custom step of a finished record starts after its object has been taken off its cell.
 */
#include "KQObjectState.h"

#include <algorithm>
#include <set>
#include <utility>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectStashEffect.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// Generation kinds of the new-objects records written here.
constexpr int32_t kGenerateNew = 0;
// For the object born on the square its parent is leaving.
constexpr int32_t kEggLaidInPlace = 2;
constexpr int32_t kHoleLeftByMole = 3;
constexpr int32_t kNewMole = 5;
constexpr int32_t kIceAroundIceberg = 6;
constexpr int32_t kUnwrapped = 9;

// Erase causes of the boosters that may perform a record.
constexpr int32_t kEraseCauseCell = 0;
constexpr int32_t kEraseCauseRow = 1;

// Shared by the two records that need a single replaceable object; given when the list is empty.
constexpr const char* kTooFewForOne = "Replaceable objects count should be larger than 1";

KQCELLINDEX SquareOf(const std::shared_ptr<KQObject>& object) {
    return KQOBJECT_WITH_POS(object).m_kPos;
}

// The erase cause, or the booster field of a new-objects record, of the receiver's booster.
int32_t BoosterCause(const IActionReceiver& receiver, int32_t otherwise) {
    // The cell booster wins if both answer true. Without either, the caller's value comes back, so
    // a record keeps the cause it had.
    if (receiver.IsItemEraseCell()) {
        return kEraseCauseCell;
    }
    if (receiver.IsItemEraseRow()) {
        return kEraseCauseRow;
    }
    return otherwise;
}

// A square around an iceberg that gets ice: a square of the board, not frozen, without ice or
// a polar bear, and not changed by the current pass anyway.
bool CanBeIced(const KQCell& cell, const std::set<KQCELLINDEX>& changing) {
    const std::shared_ptr<KQObject>& object = cell.GetCellObject();
    // An empty square has nothing to keep and can be iced.
    const bool keepsObject = object && (object->GetType() == KQOBJECT_TYPE_ICE ||
                                        object->GetType() == KQOBJECT_TYPE_POLAR_BEAR);
    return cell.GetCellType() != KQCELL_TYPE_NONE && !keepsObject && !cell.IsFrozen() &&
           changing.count(cell.GetIndex()) == 0;
}

}  // namespace

KQObjectStateChange::KQObjectStateChange(std::shared_ptr<KQObject> object, KQOBJECT_STATE from,
                                         KQOBJECT_STATE to)
    : KQObjectStateChange(std::move(object), 0, from, to, false) {}

KQObjectStateChange::KQObjectStateChange(std::shared_ptr<KQObject> object, KQOBJECT_STATE from,
                                         KQOBJECT_STATE to, bool finished)
    : KQObjectStateChange(std::move(object), 0, from, to, finished) {}

// The other constructors end here. Subclasses pass action numbers of their own; the plain change
// uses 0.
KQObjectStateChange::KQObjectStateChange(std::shared_ptr<KQObject> object,
                                         KQOBJECT_STATE_ACTIONS action, KQOBJECT_STATE from,
                                         KQOBJECT_STATE to, bool finished)
    : m_pObject(std::move(object)),
      m_iAction(action),
      m_iFromState(from),
      m_iToState(to),
      m_bIsFinished(finished) {}

KQObjectStateChange::~KQObjectStateChange() = default;

bool KQObjectStateChange::IsNeedPerform() const {
    // The common part of PerformAction is all a plain change needs; subclasses return true to have
    // their custom step run.
    return false;
}

bool KQObjectStateChange::DoCustomPerformAction(IActionReceiver*, const KQOBJECT_MODIFIED&,
                                                KQOBJECTS_STATE_MODIFIED&, KQOBJECTS_NEW_GENERATED&,
                                                KQOBJECTS_ERASED_LIST&, KQOBJECTS_MOVED&) {
    return true;
}

// The result tells whether a custom step ran and succeeded, not whether anything changed: a plain
// finished change erases its object and still returns false.
bool KQObjectStateChange::PerformAction(IActionReceiver* receiver,
                                        const KQOBJECT_MODIFIED& modified,
                                        KQOBJECTS_STATE_MODIFIED& stateModified,
                                        KQOBJECTS_NEW_GENERATED& newObjects,
                                        KQOBJECTS_ERASED_LIST& erased, KQOBJECTS_MOVED& moved) {
    RequireReceiver(receiver);
    // A last hit that keeps the state, such as a flower's 2 to 2, is left out here and shows up
    // only as an erasure.
    if (m_iToState != m_iFromState) {
        stateModified.push_back(modified);
    }
    const std::shared_ptr<KQLevelRuntimeBase> level = receiver->GetLevel();
    if (m_bIsFinished) {
        // The level collects the effect before the erasure is recorded.
        const std::shared_ptr<KQObjectStashEffect> stashEffect =
            m_pObject->GetAsStashEffectObject();
        // Without a level the effect is dropped, but the erasure still goes ahead.
        if (stashEffect && level) {
            level->AddStashEffect(stashEffect);
        }
        KQOBJECTS_ERASED record;
        // Position and shape are taken before the square is cleared below.
        record.add_erase(KQOBJECT_WITH_POS(m_pObject), level);
        // Passing the entry's own cause as the fallback leaves it unchanged when no booster is at
        // work.
        record.back().m_iEraseCause = BoosterCause(*receiver, record.back().m_iEraseCause);
        record.m_shape.Init(m_pObject);
        erased.push_back(std::move(record));
        // An object outside any cell is still listed as erased; there is just no square to clear.
        if (const std::shared_ptr<KQCell> cell = m_pObject->GetParentCell()) {
            cell->SetCellObject(nullptr);
        }
    }
    if (!IsNeedPerform()) {
        return false;
    }
    // The lists already hold the entries of the common part, so a custom step appends after them.
    return DoCustomPerformAction(receiver, modified, stateModified, newObjects, erased, moved);
}

// Creates one object for the square of `at` and reports it twice, in a record of its own and to
// the receiver. It does not set the cell's object itself.
void KQObjectStateChange::GenerateNewObj(IActionReceiver* receiver,
                                         KQOBJECTS_NEW_GENERATED& newObjects,
                                         const std::shared_ptr<KQObject>& at, KQOBJECT_TYPE type,
                                         int32_t generateType) {
    const std::shared_ptr<KQObject> object = KQObject::CreateObject(type);
    const KQOBJECT_WITH_POS source(at);
    KQOBJECT_NEW_GENERATED record;
    record.m_aNewObjects.emplace_back(object, source.m_kPos);
    record.m_iGenerateType = generateType;
    record.m_kSource = source;
    newObjects.push_back(std::move(record));
    // The record has been moved into the list by now, so the position comes from source.
    receiver->AddNewGenObject(object, source.m_kPos);
}

void KQObjectStateChange::RequireReceiver(const IActionReceiver* receiver) {
    QOR_REQUIRE(receiver, "Action receiver should be valid!");
}

KQObjectStateGenerateNew::KQObjectStateGenerateNew(std::shared_ptr<KQObject> object,
                                                   KQOBJECT_STATE from, KQOBJECT_STATE to,
                                                   bool finished, KQOBJECT_TYPE newType,
                                                   int32_t count)
    : KQObjectStateChange(std::move(object), 2, from, to, finished),
      m_iNewType(newType),
      m_iCount(count) {}

bool KQObjectStateGenerateNew::IsNeedPerform() const {
    return true;
}

// Generates up to m_iCount objects on random replaceable squares. The candidates are shuffled and
// taken from the front, so none is used twice, and one record holds all the new objects.
bool KQObjectStateGenerateNew::DoCustomPerformAction(IActionReceiver* receiver,
                                                     const KQOBJECT_MODIFIED&,
                                                     KQOBJECTS_STATE_MODIFIED&,
                                                     KQOBJECTS_NEW_GENERATED& newObjects,
                                                     KQOBJECTS_ERASED_LIST&, KQOBJECTS_MOVED&) {
    RequireReceiver(receiver);
    // What counts is whether the new type can move, not the object that makes it.
    std::vector<std::shared_ptr<KQObject>> candidates =
        receiver->FindReplacableObjects(KQObject::CanMove(m_iNewType));
    // A negative count becomes 0 before the cast; -1 would otherwise turn into a huge number and
    // claim every candidate.
    const size_t wanted = static_cast<size_t>(std::max(m_iCount, 0));
    // A shortage only warns: with 2 candidates for 3 objects, 2 are made.
    if (candidates.size() < wanted) {
        WarnWithMessage(
            "Replaceable objects count should be larger than new generate objects count");
    }
    KQOBJECT_NEW_GENERATED record;
    record.m_iGenerateType = kGenerateNew;
    record.m_kSource = KQOBJECT_WITH_POS(m_pObject);
    // The lrand48 draws of the product's shuffle, so a seeded board gives the same squares.
    for (size_t i = 1; i < candidates.size(); ++i) {
        // Swaps with a position from 0 to i, itself included. Four candidates take three draws,
        // modulo 2, 3 and 4; the number of draws depends on the candidates, not on how many
        // objects are wanted.
        std::swap(candidates[i], candidates[KQRandomNext() % (i + 1)]);
    }
    for (size_t i = 0; i < candidates.size() && i < wanted; ++i) {
        const std::shared_ptr<KQObject> object = KQObject::CreateObject(m_iNewType);
        const KQCELLINDEX square = SquareOf(candidates[i]);
        record.m_aNewObjects.emplace_back(object, square);
        receiver->AddNewGenObject(object, square);
    }
    // Added even when nothing was generated, so the list can hold a record without new objects.
    newObjects.push_back(std::move(record));
    return true;
}

KQObjectStateBornInPlace::KQObjectStateBornInPlace(std::shared_ptr<KQObject> object,
                                                   KQOBJECT_STATE from, KQOBJECT_STATE to,
                                                   bool finished, KQOBJECT_TYPE newType)
    : KQObjectStateChange(std::move(object), 3, from, to, finished), m_iNewType(newType) {}

bool KQObjectStateBornInPlace::IsNeedPerform() const {
    return true;
}

// Sends the parent to a random replaceable square and generates the new object on the one it
// leaves. Both checks come before anything is generated or moved, so a false result adds nothing
// to the lists here.
bool KQObjectStateBornInPlace::DoCustomPerformAction(
    IActionReceiver* receiver, const KQOBJECT_MODIFIED&, KQOBJECTS_STATE_MODIFIED&,
    KQOBJECTS_NEW_GENERATED& newObjects, KQOBJECTS_ERASED_LIST&, KQOBJECTS_MOVED& moved) {
    const std::vector<std::shared_ptr<KQObject>> candidates =
        receiver->FindReplacableObjects(m_pObject->CanMove());
    if (candidates.empty()) {
        WarnWithMessage(kTooFewForOne);
        return false;
    }
    if (!receiver->CanMoveObject(m_pObject)) {
        return false;
    }
    // Read before the receiver hears of the move, so that it is the square being left.
    const KQCELLINDEX from = SquareOf(m_pObject);
    GenerateNewObj(receiver, newObjects, m_pObject, m_iNewType, kEggLaidInPlace);
    const KQCELLINDEX to = SquareOf(candidates[KQRandomNext() % candidates.size()]);
    receiver->AddMovedObject(m_pObject, to);
    // The destination is given explicitly instead of being read from the parent's cell.
    moved.push_back(KQOBJECT_MOVED{from, KQOBJECT_WITH_POS(m_pObject, to)});
    return true;
}

KQObjectStateCollectNew::KQObjectStateCollectNew(std::shared_ptr<KQObject> object,
                                                 KQOBJECT_STATE from, KQOBJECT_STATE to,
                                                 bool finished, KQOBJECT_TYPE newType,
                                                 int32_t count)
    : KQObjectStateChange(std::move(object), 4, from, to, finished),
      m_iNewType(newType),
      m_iCount(count) {}

bool KQObjectStateCollectNew::IsNeedPerform() const {
    return true;
}

// Puts a newly created object straight into an erased record at the square of the hit one. It is
// not reported as a new object, neither in the list nor to the receiver.
bool KQObjectStateCollectNew::DoCustomPerformAction(
    IActionReceiver* receiver, const KQOBJECT_MODIFIED&, KQOBJECTS_STATE_MODIFIED&,
    KQOBJECTS_NEW_GENERATED&, KQOBJECTS_ERASED_LIST& erased, KQOBJECTS_MOVED&) {
    // The count is a check, not a loop: one object is made below, so another value has to stop
    // here.
    if (m_iCount != 1) {
        QOR_CONTEXT().print_current_val(m_iCount, "m_iCount");
        AbortWithError("Currently only support 1 new object collect");
    }
    KQOBJECTS_ERASED record;
    record.m_kGenerated =
        KQOBJECT_GENERATED(KQObject::CreateObject(m_iNewType), SquareOf(m_pObject));
    const std::shared_ptr<KQLevelRuntimeBase> level = receiver->GetLevel();
    // An object not marked for immediate erasure is recorded but not fed to the target at this
    // point.
    if (record.m_kGenerated.m_bEraseImmediately && level) {
        level->FeedObjectToTarget(record.m_kGenerated.m_pObject);
    }
    // For a finished record, such as a diamond hole's, this is the second entry, after the erasure
    // of the hit object.
    erased.push_back(std::move(record));
    return true;
}

KQObjectStateDigADiamond::KQObjectStateDigADiamond(std::shared_ptr<KQObject> object,
                                                   KQOBJECT_STATE from, KQOBJECT_STATE to,
                                                   bool finished, KQOBJECT_TYPE holeType,
                                                   KQOBJECT_TYPE moleType)
    : KQObjectStateChange(std::move(object), 6, from, to, finished),
      m_iHoleType(holeType),
      m_iMoleType(moleType) {}

bool KQObjectStateDigADiamond::IsNeedPerform() const {
    return true;
}

// Generates the hole on the mole's square, then a new mole on a replaceable one. The hole needs no
// candidate and comes first, so it remains even when the step returns false.
bool KQObjectStateDigADiamond::DoCustomPerformAction(IActionReceiver* receiver,
                                                     const KQOBJECT_MODIFIED&,
                                                     KQOBJECTS_STATE_MODIFIED&,
                                                     KQOBJECTS_NEW_GENERATED& newObjects,
                                                     KQOBJECTS_ERASED_LIST&, KQOBJECTS_MOVED&) {
    GenerateNewObj(receiver, newObjects, m_pObject, m_iHoleType, kHoleLeftByMole);
    const std::vector<std::shared_ptr<KQObject>> candidates =
        receiver->FindReplacableObjects(m_pObject->CanMove());
    if (candidates.empty()) {
        WarnWithMessage(kTooFewForOne);
        return false;
    }
    // Takes the first candidate without a draw, so the choice follows the receiver's order and
    // uses up no random number.
    GenerateNewObj(receiver, newObjects, candidates.front(), m_iMoleType, kNewMole);
    return true;
}

KQObjectStateChangeJumpToIceberg::KQObjectStateChangeJumpToIceberg(
    std::shared_ptr<KQObject> object, KQOBJECT_STATE from, KQOBJECT_STATE to,
    std::shared_ptr<KQObject> iceberg)
    : KQObjectStateChange(std::move(object), 7, from, to, false), m_pIceberg(std::move(iceberg)) {}

bool KQObjectStateChangeJumpToIceberg::IsNeedPerform() const {
    return true;
}

// Moves the bear onto the iceberg's square and lays ice on the squares around it that accept it.
// The cells are written directly here, besides filling the lists.
bool KQObjectStateChangeJumpToIceberg::DoCustomPerformAction(
    IActionReceiver* receiver, const KQOBJECT_MODIFIED&, KQOBJECTS_STATE_MODIFIED&,
    KQOBJECTS_NEW_GENERATED& newObjects, KQOBJECTS_ERASED_LIST&, KQOBJECTS_MOVED& moved) {
    const std::shared_ptr<KQCell> bearCell = m_pObject->GetParentCell();
    const std::shared_ptr<KQCell> icebergCell = m_pIceberg ? m_pIceberg->GetParentCell() : nullptr;
    // Both had a cell when the iceberg was drawn; the jump cannot go on if either has lost it
    // since.
    QOR_REQUIRE(bearCell && icebergCell, "Impossible situation...");
    const KQCELLINDEX icebergSquare = icebergCell->GetIndex();
    // The iceberg leaves the board without an erased record: the bear stands on it now.
    bearCell->SetCellObject(nullptr);
    icebergCell->SetCellObject(m_pObject);
    // bearCell still points to the square the bear left, so its index is right although the bear
    // has moved.
    moved.push_back(
        KQOBJECT_MOVED{bearCell->GetIndex(), KQOBJECT_WITH_POS(m_pObject, icebergSquare)});

    std::set<KQCELLINDEX> changing;
    // Collected once before the loop, so ice laid on one neighbour does not affect the check of
    // the next.
    receiver->GetAllToChangeCellsInStablizing(changing);
    KQOBJECT_NEW_GENERATED record;
    record.m_iGenerateType = kIceAroundIceberg;
    for (const std::shared_ptr<KQCell>& cell : icebergCell->GetNeighbourCells(Get8Directions())) {
        QOR_REQUIRE(cell, "Impossible situation...");
        if (!CanBeIced(*cell, changing)) {
            continue;
        }
        // Copied before the ice takes its place, as the cell gives it up then; null for an empty
        // square.
        const std::shared_ptr<KQObject> replaced = cell->GetCellObject();
        const std::shared_ptr<KQObject> ice = KQObject::CreateObject(KQOBJECT_TYPE_ICE);
        cell->SetCellObject(ice);
        record.m_aNewObjects.emplace_back(ice, cell->GetIndex());
        // The position is the iceberg's square, not that of the replaced object.
        record.m_kSource = KQOBJECT_WITH_POS(replaced, icebergSquare);
        receiver->AddNewGenObject(ice, cell->GetIndex());
    }
    // When no square could be iced, no record is added.
    if (!record.m_aNewObjects.empty()) {
        newObjects.push_back(std::move(record));
    }
    return true;
}

KQObjectStateChangeTriggerElectrode::KQObjectStateChangeTriggerElectrode(
    std::shared_ptr<KQObject> object, KQOBJECT_STATE from, KQOBJECT_STATE to, KQObjectSet partners)
    : KQObjectStateChange(std::move(object), 8, from, to, false),
      m_kPartners(std::move(partners)) {}

bool KQObjectStateChangeTriggerElectrode::IsNeedPerform() const {
    return true;
}

// Only reports the partners: their state was already set to paired when the electrode was hit. The
// electrode's own change was listed by the common part.
bool KQObjectStateChangeTriggerElectrode::DoCustomPerformAction(
    IActionReceiver*, const KQOBJECT_MODIFIED&, KQOBJECTS_STATE_MODIFIED& stateModified,
    KQOBJECTS_NEW_GENERATED&, KQOBJECTS_ERASED_LIST&, KQOBJECTS_MOVED&) {
    for (const std::shared_ptr<KQObject>& partner : m_kPartners) {
        // Positions are read now, not when the partners were found.
        stateModified.emplace_back(KQOBJECT_WITH_POS(partner), 0);
    }
    return true;
}

// Not finished, so the common part neither lists an erasure nor clears the square; the old object
// gives way through the new-objects record.
KQObjectStateReplace::KQObjectStateReplace(std::shared_ptr<KQObject> object, KQOBJECT_STATE from,
                                           KQOBJECT_STATE to, std::shared_ptr<KQObject> replacement)
    : KQObjectStateChange(std::move(object), 9, from, to, false),
      m_pReplacement(std::move(replacement)) {}

bool KQObjectStateReplace::IsNeedPerform() const {
    return true;
}

// Brings in an object made beforehand, so unlike GenerateNewObj nothing is created here.
bool KQObjectStateReplace::DoCustomPerformAction(IActionReceiver* receiver,
                                                 const KQOBJECT_MODIFIED&,
                                                 KQOBJECTS_STATE_MODIFIED&,
                                                 KQOBJECTS_NEW_GENERATED& newObjects,
                                                 KQOBJECTS_ERASED_LIST&, KQOBJECTS_MOVED&) {
    const KQOBJECT_WITH_POS source(m_pObject);
    KQOBJECT_NEW_GENERATED record;
    record.m_aNewObjects.emplace_back(m_pReplacement, source.m_kPos);
    record.m_iGenerateType = kUnwrapped;
    record.m_kSource = source;
    // Keeps the record's default unless a cell or row booster performs it.
    record.m_iEraseCause = BoosterCause(*receiver, record.m_iEraseCause);
    newObjects.push_back(std::move(record));
    receiver->AddNewGenObject(m_pReplacement, source.m_kPos);
    return true;
}
