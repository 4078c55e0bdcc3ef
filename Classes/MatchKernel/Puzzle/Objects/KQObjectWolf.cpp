/*
 * Runs an object that alternates between the board and a place off it, paced by a count of moves.
 * Each new move raises the count, and the two board-change methods act once it passes the limit
 * for the current state, then zero it. A hit in state 0 leads to state 1, which lengthens the stay
 * on the board. The wolf comes back on the square of a randomly chosen carrot.
 */
#include "KQObjectWolf.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr int32_t kGenerateWolf = 1;

}  // namespace

KQObjectWolf::KQObjectWolf() : KQObjectSpecial(KQOBJECT_TYPE_WOLF) {}

Json::Value KQObjectWolf::toJSON() const {
    Json::Value value = KQObject::toJSON();
    value["m_iMoveCount"] = m_iMoveCount;
    value["m_bIsOffBoard"] = m_bIsOffBoard;
    return value;
}

void KQObjectWolf::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    KQObject::Parse(value);
    if (value["m_iMoveCount"].isInt()) {
        m_iMoveCount = value["m_iMoveCount"].asInt();
    }
    if (value["m_bIsOffBoard"].isBool()) {
        m_bIsOffBoard = value["m_bIsOffBoard"].asBool();
    }
}

std::shared_ptr<KQObjectWolf> KQObjectWolf::GetAsWolf() {
    return std::static_pointer_cast<KQObjectWolf>(shared_from_this());
}

std::shared_ptr<IOffboardObject> KQObjectWolf::GetAsOffboardObject() {
    return GetAsWolf();
}

// Only state 0 can be hit, so callers need HasNextState to be true first; a second hit in state 1
// aborts.
std::shared_ptr<KQObjectStateChange> KQObjectWolf::ChangeStateToNext() {
    if (m_iState != 0) {
        AbortOnInvalidState("Invalid state");
    }
    return ChangeStateTo(1);
}

bool KQObjectWolf::HasNextState() const {
    return m_iState == 0;
}

int32_t KQObjectWolf::GetStateCount() const {
    return 2;
}

void KQObjectWolf::OnNewMove(const std::shared_ptr<KQCellMap>&) {
    ++m_iMoveCount;
}

bool KQObjectWolf::PerformToBeOnBoard(const std::shared_ptr<KQCellMap>& map,
                                      KQOBJECT_NEW_GENERATED* newObject) {
    QOR_REQUIRE(map && newObject, "Invalid input!");
    if (!m_bIsOffBoard || !ShouldChangeStateWhenExtra() || m_iState == 2) {
        return false;
    }
    const KQObjectSet carrots =
        map->FindAllMovableObjects([](const std::shared_ptr<KQObject>& object) {
            return object->GetType() == KQOBJECT_TYPE_CARROT;
        });
    // Checked before any state changes: without a carrot the wolf stays off the board with its
    // move count intact, so a later call can try again.
    if (carrots.empty()) {
        return false;
    }
    const bool stillOff = ChangeStateWhenExtra();
    QOR_REQUIRE(!stillOff, "Must be on board now!");
    const std::shared_ptr<KQObject> carrot =
        *std::next(carrots.begin(), KQRandomNext() % carrots.size());
    // The cell must be fetched before the wolf replaces the carrot there; its index then serves
    // both the new-object record and the carrot's source position.
    const std::shared_ptr<KQCell> cell = carrot->GetParentCell();
    cell->SetCellObject(shared_from_this());
    newObject->m_iGenerateType = kGenerateWolf;
    newObject->m_aNewObjects.emplace_back(shared_from_this(), cell->GetIndex());
    newObject->m_kSource = KQOBJECT_WITH_POS(carrot, cell->GetIndex());
    return true;
}

bool KQObjectWolf::PerformToBeMoved(const std::shared_ptr<KQCellMap>&, KQOBJECTS_MOVED&,
                                    KQOBJECTS_ERASED_LIST&, KQOBJECTS_NEW_GENERATED&,
                                    KQCELLS_MODIFIED&) {
    return false;
}

bool KQObjectWolf::PerformToBeCollected(const std::shared_ptr<KQLevelRuntimeBase>&,
                                        KQOBJECTS_ERASED*) {
    return false;
}

bool KQObjectWolf::PerformToBeOffBoard(const std::shared_ptr<KQCellMap>&, KQOBJECTS_ERASED* erased,
                                       KQOBJECT_NEW_GENERATED*) {
    QOR_REQUIRE(erased, "Invalid input!");
    if (m_bIsOffBoard || !ShouldChangeStateWhenExtra()) {
        return false;
    }
    const bool nowOff = ChangeStateWhenExtra();
    QOR_REQUIRE(nowOff, "Is off board!");
    const std::shared_ptr<KQObject> self = shared_from_this();
    // The position is recorded while the wolf still holds its square, before the cell is emptied
    // below.
    erased->emplace_back(self, KQOBJECT_WITH_POS(self).m_kPos, false, false);
    erased->m_shape.Init(self);
    // Only the wolf's own square is emptied: something else may have taken it meanwhile.
    const std::shared_ptr<KQCell> cell = GetParentCell();
    if (cell && cell->GetCellObject() == self) {
        cell->SetCellObject(nullptr);
    }
    return true;
}

// Off the board one counted move is enough to return. On it, state 0 leaves after one move, while
// state 1 needs a count of 4, since 3 > 3 fails.
bool KQObjectWolf::ShouldChangeStateWhenExtra() const {
    if (m_bIsOffBoard) {
        return m_iMoveCount > 0;
    }
    switch (m_iState) {
        case 0:
            return m_iMoveCount > 0;
        case 1:
            return m_iMoveCount > 3;
        default:
            return false;
    }
}

// Flips the wolf between on and off the board and returns the new off-board flag, which both
// callers assert. The count restarts either way, but the state returns to 0 only on coming back: a
// wolf leaving in state 1 keeps it while away.
bool KQObjectWolf::ChangeStateWhenExtra() {
    if (m_bIsOffBoard) {
        m_iMoveCount = 0;
        m_iState = 0;
        m_bIsOffBoard = false;
    } else {
        if (m_iMoveCount < 1) {
            QOR_CONTEXT().print_current_val(m_iMoveCount, "m_iMoveCount");
            AbortWithError("Move cound here must be equal to or over than 1");
        }
        m_bIsOffBoard = true;
        m_iMoveCount = 0;
    }
    return m_bIsOffBoard;
}
