/*
 * Checks the special board objects by hitting them and reading the state-change record that each
 * hit returns. Tables cover the plain sequences, the states with or without a further hit, and the
 * fatal ones; small boards cover kinds that look for others, such as a polar bear and its icebergs
 * or an electrode and its partners. The wolf is driven directly through its off-board calls,
 * without the manager, so its counters and records can be seen step by step. Where a random draw
 * decides, a test seeds the generator, draws, and seeds it again, so that it knows the number the
 * object will get.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectPolarBear.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectStashEffect.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWolf.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWrapper.h"
#include "support/Data/BoardBuilder.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::BuildBoard;
using testing_support::LiteralPattern;
using testing_support::LogCapture;
using testing_support::TestBoard;

// Sets the state directly instead of hitting the object until it gets there, which also allows
// states that no hit leads to, such as -1.
std::shared_ptr<KQObject> MakeObject(KQOBJECT_TYPE type, int32_t state = 0) {
    std::shared_ptr<KQObject> object = KQObject::CreateObject(type);
    object->SetState(state);
    return object;
}

// One hit: the record ChangeStateToNext returns and the object's state afterwards.
struct Hit {
    // The from state is the one in the record, which can differ from the state the object was in:
    // a bear in state 2 reports a change from 0 to 1.
    KQOBJECT_STATE_ACTIONS action;
    KQOBJECT_STATE from;
    KQOBJECT_STATE to;
    bool finished;
    int32_t stateAfter;
};

// The hits are applied to one object in order, so each starts from the state the previous one
// left.
struct Sequence {
    const char* kind;
    KQOBJECT_TYPE type;
    int32_t startState;
    std::vector<Hit> hits;
};

// A finished record does not move the state on: the flower goes 0, 1, 2 and its third hit reports
// 2 to 2, finished. The barrel instead goes back to 0 on its third hit and starts over, so it does
// not finish.
TEST(KQSpecialObjectsTest, EachKindAnswersItsHitsInSequence) {
    // Off a board: no iceberg for the bear, no partner for the electrode.
    const std::vector<Sequence> sequences = {
        {"flower", 7, 0, {{0, 0, 1, false, 1}, {0, 1, 2, false, 2}, {0, 2, 2, true, 2}}},
        {"ice", 21, 0, {{0, 0, 0, true, 0}}},
        {"deep ice", 22, 0, {{0, 0, 1, false, 1}, {0, 1, 1, true, 1}}},
        {"barrel",
         11,
         0,
         {{0, 0, 1, false, 1}, {0, 1, 2, false, 2}, {2, 2, 0, false, 0}, {0, 0, 1, false, 1}}},
        {"tortoise", 13, 0, {{3, 0, 0, false, 0}, {3, 0, 0, false, 0}, {3, 0, 0, false, 0}}},
        {"diamond hole", 23, 0, {{4, 0, 0, true, 0}}},
        {"mole", 24, 0, {{0, 0, 1, false, 1}, {0, 1, 2, false, 2}, {6, 2, 2, true, 2}}},
        {"wolf", 18, 0, {{0, 0, 1, false, 1}}},
        {"polar bear", 28, 0, {{0, 0, 1, false, 1}, {0, 1, 1, true, 1}}},
        {"polar bear back from an iceberg", 28, 2, {{0, 0, 1, false, 1}}},
        {"clamp box", 35, 0, {{0, 0, 1, false, 1}, {0, 1, 2, true, 2}}},
        {"electrode", 36, 0, {{8, 0, 1, false, 1}}},
        {"discharged electrode", 36, 3, {{0, 3, 4, false, 4}, {8, 0, 1, false, 1}}},
        {"wrapper", 44, 0, {{9, 0, 0, false, 0}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.kind);
        const std::shared_ptr<KQObject> object = MakeObject(sequence.type, sequence.startState);
        for (size_t i = 0; i < sequence.hits.size(); ++i) {
            SCOPED_TRACE(i);
            const Hit& hit = sequence.hits[i];
            // Asked before each hit, because hitting an object outside its sequence is fatal and
            // would end the whole test run.
            ASSERT_TRUE(object->HasNextState());
            const std::shared_ptr<KQObjectStateChange> change = object->ChangeStateToNext();
            ASSERT_NE(change, nullptr);
            EXPECT_EQ(change->GetObject(), object);
            EXPECT_EQ(change->GetAction(), hit.action);
            EXPECT_EQ(change->GetFromState(), hit.from);
            EXPECT_EQ(change->GetToState(), hit.to);
            EXPECT_EQ(change->IsFinished(), hit.finished);
            // Action 0 is a plain change of state with nothing further to perform. The other
            // actions in the table ask for it.
            EXPECT_EQ(change->IsNeedPerform(), hit.action != 0);
            EXPECT_EQ(object->GetState(), hit.stateAfter);
        }
    }
}

// The casts are checks too: they give null if the hit returns a record of another class.
TEST(KQSpecialObjectsTest, TheKindsRecordsCarryWhatTheirActionNeeds) {
    // State 2 is the one before the barrel's third hit, the one with action 2. It asks for four
    // objects of type 2.
    auto barrel =
        std::dynamic_pointer_cast<KQObjectStateGenerateNew>(MakeObject(11, 2)->ChangeStateToNext());
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->GetNewType(), 2);
    EXPECT_EQ(barrel->GetCount(), 4);

    auto hole =
        std::dynamic_pointer_cast<KQObjectStateCollectNew>(MakeObject(23)->ChangeStateToNext());
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->GetNewType(), 25);
    EXPECT_EQ(hole->GetCount(), 1);

    // The mole's third hit names both types, 23 for the hole and 24 for the mole itself.
    auto mole =
        std::dynamic_pointer_cast<KQObjectStateDigADiamond>(MakeObject(24, 2)->ChangeStateToNext());
    ASSERT_NE(mole, nullptr);
    EXPECT_EQ(mole->GetHoleType(), 23);
    EXPECT_EQ(mole->GetMoleType(), 24);

    const std::shared_ptr<KQObject> wrapper = MakeObject(44);
    const std::shared_ptr<KQObject> wrapped = MakeObject(5);
    // Must be set before the hit, since the record takes its replacement from the wrapper. The
    // same object is handed back, not a new one of its type.
    wrapper->GetAsWrapperObject()->SetOriginObj(wrapped);
    auto replace = std::dynamic_pointer_cast<KQObjectStateReplace>(wrapper->ChangeStateToNext());
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(replace->GetReplacement(), wrapped);
}

// The draw modulo 100 decides: a draw ending in 24 gives type 9, one ending in 25 gives type 8.
TEST(KQSpecialObjectsTest, ATortoiseLaysAHalfHatchedEggInAQuarterOfItsDraws) {
    std::set<KQOBJECT_TYPE> seen;
    for (long seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        KQRandomSeed(seed);
        const long draw = KQRandomNext();
        // Seeded again because the draw above used up the first number. Without it the tortoise
        // would get the second one.
        KQRandomSeed(seed);
        auto change = std::dynamic_pointer_cast<KQObjectStateBornInPlace>(
            MakeObject(13)->ChangeStateToNext());
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->GetNewType(), draw % 100 < 25 ? 9 : 8);
        seen.insert(change->GetNewType());
    }
    // Both types must turn up among the twenty seeds; otherwise the check in the loop would have
    // covered one branch alone.
    EXPECT_EQ(seen, (std::set<KQOBJECT_TYPE>{8, 9}));
}

// An electrode waits in states 1 and 2 and can be hit again in 3 and 4. A bear can be hit in state
// 2, where it starts over, but not in 3.
TEST(KQSpecialObjectsTest, KindsHaveANextStateOnlyWhereTheirSequenceGoesOn) {
    struct Case {
        KQOBJECT_TYPE type;
        int32_t state;
        bool hasNext;
    };
    // A true answer does not promise that the state is a valid one: a flower in state 5 says yes,
    // although a flower's sequence ends at 2.
    const std::vector<Case> cases = {
        {18, 0, true},  {18, 1, false}, {28, 0, true},  {28, 1, true},  {28, 2, true},
        {28, 3, false}, {36, 0, true},  {36, 1, false}, {36, 2, false}, {36, 3, true},
        {36, 4, true},  {36, 5, false}, {7, 5, true},   {1, 0, false},  {8, 0, false},
        {12, 0, false}, {29, 0, false}, {26, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " in state " + std::to_string(c.state));
        EXPECT_EQ(MakeObject(c.type, c.state)->HasNextState(), c.hasNext);
    }
    const std::shared_ptr<KQObject> wrapper = MakeObject(44);
    // The wrapper's state is still 0 after its hit, as the sequence table shows, so the false
    // answer cannot come from the state alone.
    wrapper->ChangeStateToNext();
    EXPECT_FALSE(wrapper->HasNextState());
}

// The death check runs the hit in a child process, so the loop goes on to the next case. Two
// messages are in use, with and without the exclamation mark, and the table fixes which kind uses
// which.
TEST(KQSpecialObjectsTest, AStateOutsideTheSequenceIsFatalWithTheKindsMessage) {
    struct Case {
        KQOBJECT_TYPE type;
        int32_t state;
        const char* message;
    };
    const std::vector<Case> cases = {
        {7, 3, "Invalid state!"},  {21, 1, "Invalid state!"},  {22, 2, "Invalid state!"},
        {11, 3, "Invalid state!"}, {24, -1, "Invalid state!"}, {18, 1, "Invalid state"},
        {28, 3, "Invalid state"},  {35, 2, "Invalid state"},   {36, 2, "Invalid state"},
        {44, 1, "Invalid state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " in state " + std::to_string(c.state));
        // Made outside the death check, so that a failure while creating the object cannot pass
        // for the expected one.
        const std::shared_ptr<KQObject> object = MakeObject(c.type, c.state);
        // The whole line, so that "Invalid state" does not pass for "Invalid state!".
        EXPECT_DEATH(object->ChangeStateToNext(),
                     LiteralPattern(std::string("Error: ") + c.message + "\n"));
    }
}

// Of the types listed, 10, 17 and 25 must answer true. The others, among them the earlier stages 8
// and 9, must answer false.
TEST(KQSpecialObjectsTest, OnlyTheFinalStagesAndDiamondTargetsAreErasedAtOnce) {
    for (KQOBJECT_TYPE type : {1, 7, 8, 9, 10, 14, 15, 16, 17, 23, 25, 35, 36, 44}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(MakeObject(type)->IsEraseImmediately(), type == 10 || type == 17 || type == 25);
    }
}

// A wrapper's ability to move is that of the object inside: empty it cannot move, around a 3 it
// can, around a 7 it cannot.
TEST(KQSpecialObjectsTest, ShufflingMovingAndStashEffectsOfTheKinds) {
    for (KQOBJECT_TYPE type : {19, 26, 27, 35, 44}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(MakeObject(type)->CanShuffle());
    }
    // The counterpart to the list above, so that a kind that always refuses would be noticed.
    EXPECT_TRUE(MakeObject(12)->CanShuffle());
    EXPECT_EQ(MakeObject(35)->GetAsStashEffectObject()->GetStashEffect(), 1);

    const std::shared_ptr<KQObject> wrapper = MakeObject(44);
    EXPECT_FALSE(wrapper->CanMove());
    wrapper->GetAsWrapperObject()->SetOriginObj(MakeObject(3));
    EXPECT_TRUE(wrapper->CanMove());
    wrapper->GetAsWrapperObject()->SetOriginObj(MakeObject(7));
    EXPECT_FALSE(wrapper->CanMove());
}

// There is no type 29 on this board. The first hit moves the bear from 0 to 1 as usual. The second
// finds nowhere to jump, so it finishes the bear with action 0 and leaves the state at 1.
TEST(KQSpecialObjectsTest, APolarBearWithoutIcebergIsRemovedOnItsSecondHit) {
    TestBoard board = BuildBoard({"28 1", "1 1"});
    const std::shared_ptr<KQObject> bear = board.object(0, 0);
    EXPECT_FALSE(bear->ChangeStateToNext()->IsFinished());
    EXPECT_EQ(bear->GetAsPolarBear()->PickIceBerg(), nullptr);

    const std::shared_ptr<KQObjectStateChange> second = bear->ChangeStateToNext();
    EXPECT_TRUE(second->IsFinished());
    EXPECT_EQ(second->GetAction(), 0);
    EXPECT_EQ(bear->GetState(), 1);
}

// In the board text, "28s1" is type 28 in state 1, so the bear jumps on its next hit.
TEST(KQSpecialObjectsTest, APolarBearPicksTheIcebergOfTheSeededDraw) {
    TestBoard board = BuildBoard({"28s1 29 1", "1 1 29", "29 1 1"});
    // The same kind of set as the bear is expected to choose from, so that an index means the same
    // iceberg in both. The order is the set's own and need not follow the cells.
    KQObjectSet icebergs{board.object(1, 0), board.object(2, 1), board.object(0, 2)};
    const std::shared_ptr<KQObject> bear = board.object(0, 0);
    for (long seed : {1L, 2L, 3L, 4L}) {
        SCOPED_TRACE(seed);
        KQRandomSeed(seed);
        const long draw = KQRandomNext();
        KQRandomSeed(seed);
        // The previous jump left the bear in state 2, where a hit would merely take it to 1. Put
        // back to 1, it jumps for each seed.
        bear->SetState(1);

        auto jump =
            std::dynamic_pointer_cast<KQObjectStateChangeJumpToIceberg>(bear->ChangeStateToNext());

        ASSERT_NE(jump, nullptr);
        // With three icebergs, a draw of 7 gives index 1, the second in the set's order.
        EXPECT_EQ(jump->GetIceberg(), *std::next(icebergs.begin(), draw % 3));
        EXPECT_EQ(jump->GetFromState(), 1);
        EXPECT_EQ(jump->GetToState(), 2);
        EXPECT_FALSE(jump->IsFinished());
        EXPECT_EQ(bear->GetState(), 2);
    }
}

// The hit electrode goes from 0 through charged to paired within one call: it ends in state 2, and
// so does the partner two rows below.
TEST(KQSpecialObjectsTest, AnElectrodePairsWithChargedElectrodesOfItsColumn) {
    TestBoard board = BuildBoard({"36 1 1", "1 1 1", "36s1 1 1"});
    const std::shared_ptr<KQObject> electrode = board.object(0, 0);

    auto trigger = std::dynamic_pointer_cast<KQObjectStateChangeTriggerElectrode>(
        electrode->ChangeStateToNext());

    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->GetPartners(), KQObjectSet{board.object(0, 2)});
    EXPECT_EQ(electrode->GetState(), 2);
    EXPECT_EQ(board.object(0, 2)->GetState(), 2);
    // The record still reads as a charge.
    EXPECT_EQ(trigger->GetFromState(), 0);
    EXPECT_EQ(trigger->GetToState(), 1);
}

// The row of (1, 1) has state 3 at (0, 1) and state 1 at (3, 1). Its column has state 0 at (1, 0)
// and state 2 at (1, 3). States 1 and 2 pair up, while 0 and 3 do not. The electrode at (3, 3) is
// charged but shares neither row nor column, so it keeps its state.
TEST(KQSpecialObjectsTest, AnElectrodePairsOnlyWithChargedElectrodesOfItsRowAndColumn) {
    // The hit electrode stands at (1, 1).
    TestBoard board = BuildBoard({
        "1 36 1 1",
        "36s3 36s4 1 36s1",
        "1 1 1 1",
        "1 36s2 1 36s1",
    });
    // It starts in state 4, and pairs from there just as one in state 0 does.
    const std::shared_ptr<KQObject> electrode = board.object(1, 1);

    auto trigger = std::dynamic_pointer_cast<KQObjectStateChangeTriggerElectrode>(
        electrode->ChangeStateToNext());

    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->GetPartners(), (KQObjectSet{board.object(3, 1), board.object(1, 3)}));
    EXPECT_EQ(electrode->GetState(), 2);
    EXPECT_EQ(board.object(3, 1)->GetState(), 2);
    EXPECT_EQ(board.object(1, 3)->GetState(), 2);
    EXPECT_EQ(board.object(1, 0)->GetState(), 0);
    EXPECT_EQ(board.object(0, 1)->GetState(), 3);
    EXPECT_EQ(board.object(3, 3)->GetState(), 1);
}

// The other charged electrode is diagonal to it and does not count. The hit one is charged itself
// and lies in its own row and column, so the search has to leave it out or it would become its own
// partner.
TEST(KQSpecialObjectsTest, AnElectrodeWithoutPartnerStaysChargedAndSkipsItself) {
    TestBoard board = BuildBoard({"36 1", "1 36s1"});
    const std::shared_ptr<KQObject> electrode = board.object(0, 0);
    LogCapture logs;

    auto trigger = std::dynamic_pointer_cast<KQObjectStateChangeTriggerElectrode>(
        electrode->ChangeStateToNext());

    ASSERT_NE(trigger, nullptr);
    // The record has the trigger class even with no partner, so a caller has to look at the set
    // and not at the class to know whether a pair was made.
    EXPECT_TRUE(trigger->GetPartners().empty());
    EXPECT_EQ(electrode->GetState(), 1);
    EXPECT_EQ(board.object(1, 1)->GetState(), 1);
    EXPECT_TRUE(logs.contains("shared_ptr ==", 0));
    // Charged and waiting: it takes no further hit by itself and moves on when another electrode
    // pairs with it, as the one at (0, 2) did above.
    EXPECT_FALSE(electrode->HasNextState());
    EXPECT_FALSE(electrode->CanBeErasedByItem(0));
}

// A wolf and the records the off-board manager offers it.
struct WolfSteps {
    // The cast relies on type 18 being created as a wolf. It starts off the board with no moves
    // counted.
    std::shared_ptr<KQObjectWolf> wolf =
        std::static_pointer_cast<KQObjectWolf>(KQObject::CreateObject(18));

    bool ComeOn(const TestBoard& board, KQOBJECT_NEW_GENERATED& record) {
        return wolf->PerformToBeOnBoard(board.map, &record);
    }
    // The call needs a place for new objects as well. The tests read a departure from the erased
    // record alone.
    bool Leave(const TestBoard& board, KQOBJECTS_ERASED& record) {
        KQOBJECT_NEW_GENERATED unused;
        return wolf->PerformToBeOffBoard(board.map, &record, &unused);
    }
    // Counts moves for this wolf and changes nothing on the board, so the cells stay as the test
    // set them.
    void Moves(const TestBoard& board, int count) {
        for (int i = 0; i < count; ++i) {
            wolf->OnNewMove(board.map);
        }
    }
};

// The same visit as with the manager, but with the wolf's own counter and cell in view. The count
// goes back to 0 on arrival and on departure, so each change needs a fresh move.
TEST(KQSpecialObjectsTest, AWolfComesOntoACarrotAfterAMoveAndLeavesAfterTheNext) {
    TestBoard board = BuildBoard({"1 6", "2 3"});
    // Makes the wolf's type a target of the level. The departure must still be recorded as no
    // target and feed nothing, which would prove little if the type were not listed.
    board.level->targetTypes = {{18, false}};
    WolfSteps steps;
    const std::shared_ptr<KQObject> carrot = board.object(1, 0);
    ASSERT_TRUE(steps.wolf->IsOffBoard());

    // Tried before a move has been counted, so the carrot on the board is not enough.
    KQOBJECT_NEW_GENERATED early;
    EXPECT_FALSE(steps.ComeOn(board, early));
    steps.Moves(board, 1);
    KQOBJECT_NEW_GENERATED arrival;
    ASSERT_TRUE(steps.ComeOn(board, arrival));

    EXPECT_FALSE(steps.wolf->IsOffBoard());
    EXPECT_EQ(steps.wolf->GetMoveCount(), 0);
    EXPECT_EQ(board.object(1, 0), steps.wolf);
    EXPECT_EQ(steps.wolf->GetParentCell(), board.cell(1, 0));
    EXPECT_EQ(arrival.m_iGenerateType, 1);
    ASSERT_EQ(arrival.m_aNewObjects.size(), 1u);
    EXPECT_EQ(arrival.m_aNewObjects[0].m_pObject, steps.wolf);
    EXPECT_EQ(arrival.m_aNewObjects[0].m_kPos, KQCELLINDEX(1, 0));
    EXPECT_EQ(arrival.m_kSource.m_pObject, carrot);
    EXPECT_EQ(arrival.m_kSource.m_kPos, KQCELLINDEX(1, 0));

    KQOBJECTS_ERASED stay;
    // The move that brought the wolf on has been used up. It stays until another one is counted.
    EXPECT_FALSE(steps.Leave(board, stay));
    EXPECT_TRUE(stay.empty());
    steps.Moves(board, 1);
    KQOBJECTS_ERASED departure;
    ASSERT_TRUE(steps.Leave(board, departure));

    EXPECT_TRUE(steps.wolf->IsOffBoard());
    EXPECT_EQ(steps.wolf->GetMoveCount(), 0);
    // The cell is left empty here. Filling it is not the wolf's work, but happens when a step is
    // made from its record.
    EXPECT_EQ(board.object(1, 0), nullptr);
    ASSERT_EQ(departure.size(), 1u);
    EXPECT_EQ(departure[0].m_pObject, steps.wolf);
    EXPECT_EQ(departure[0].m_kPos, KQCELLINDEX(1, 0));
    EXPECT_FALSE(departure[0].m_bIsTarget);
    EXPECT_EQ(departure[0].m_iCountOnTarget, 0);
    EXPECT_TRUE(board.level->fedObjects.empty());
    EXPECT_EQ(departure.m_shape.m_iPatternType, 7);
    EXPECT_EQ(departure.m_shape.m_pCenterObj, steps.wolf);
}

// A hit lengthens the stay: an unhit wolf leaves after one move, a hit one stays through three and
// leaves with the fourth.
TEST(KQSpecialObjectsTest, AHitWolfStaysForFourMoves) {
    TestBoard board = BuildBoard({"1 6", "2 3"});
    WolfSteps steps;
    steps.Moves(board, 1);
    KQOBJECT_NEW_GENERATED arrival;
    ASSERT_TRUE(steps.ComeOn(board, arrival));
    steps.wolf->ChangeStateToNext();
    ASSERT_EQ(steps.wolf->GetState(), 1);

    steps.Moves(board, 3);
    KQOBJECTS_ERASED stay;
    EXPECT_FALSE(steps.Leave(board, stay));
    EXPECT_EQ(board.object(1, 0), steps.wolf);

    // Adds to the three counted before, as the refused departure did not reset the count.
    steps.Moves(board, 1);
    KQOBJECTS_ERASED departure;
    EXPECT_TRUE(steps.Leave(board, departure));
    EXPECT_EQ(board.object(1, 0), nullptr);

    // Back again, unhit.
    steps.Moves(board, 1);
    // The wolf replaced the board's one carrot, and the cell it left is empty. A new carrot is
    // needed for it to come back.
    board.cell(0, 0)->SetCellObject(KQObject::CreateObject(6));
    KQOBJECT_NEW_GENERATED again;
    ASSERT_TRUE(steps.ComeOn(board, again));
    // The hit does not carry over: the wolf that comes back is in state 0 again and would leave
    // after one move.
    EXPECT_EQ(steps.wolf->GetState(), 0);
    EXPECT_EQ(board.object(0, 0), steps.wolf);
}

// Three separate reasons to stay off: no carrot, a carrot marked "f" in the board text that cannot
// be moved, and a wolf in state 2 although a free carrot is there.
TEST(KQSpecialObjectsTest, AWolfStaysOffWithoutAMovableCarrotOrInState2) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int32_t state;
    };
    const std::vector<Case> cases = {
        {"no carrot", {"1 2", "3 4"}, 0},
        {"frozen carrot", {"1 6f", "3 4"}, 0},
        {"state 2", {"1 6", "3 4"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board = BuildBoard(c.rows);
        WolfSteps steps;
        steps.wolf->SetState(c.state);
        // Two moves are more than an arrival needs, so the count is not what keeps the wolf off. A
        // failed try leaves it at 2, where a successful one would set it to 0.
        steps.Moves(board, 2);

        KQOBJECT_NEW_GENERATED record;
        EXPECT_FALSE(steps.ComeOn(board, record));

        EXPECT_TRUE(steps.wolf->IsOffBoard());
        EXPECT_EQ(steps.wolf->GetMoveCount(), 2);
        EXPECT_TRUE(record.m_aNewObjects.empty());
    }
}

// With three carrots the draw modulo 3 is the index in the set's order, so a draw of 5 takes the
// third.
TEST(KQSpecialObjectsTest, AWolfTakesTheCarrotOfTheSeededDraw) {
    for (long seed : {1L, 2L, 3L}) {
        SCOPED_TRACE(seed);
        // Built anew for each seed, because an arrival replaces one of the carrots and the next
        // draw would have fewer to choose from.
        TestBoard board = BuildBoard({"6 1 6", "1 1 1", "6 1 1"});
        KQObjectSet carrots{board.object(0, 0), board.object(2, 0), board.object(0, 2)};
        WolfSteps steps;
        steps.Moves(board, 1);
        KQRandomSeed(seed);
        const long draw = KQRandomNext();
        KQRandomSeed(seed);

        KQOBJECT_NEW_GENERATED record;
        ASSERT_TRUE(steps.ComeOn(board, record));

        EXPECT_EQ(record.m_kSource.m_pObject, *std::next(carrots.begin(), draw % 3));
        // Ties the record to the board: the position given for the carrot is where the wolf now
        // stands.
        EXPECT_EQ(board.map->GetObjectPtr(record.m_kSource.m_kPos), steps.wolf);
    }
}

// The wolf answers false in these two phases and must leave the records it was offered empty.
TEST(KQSpecialObjectsTest, AWolfNeitherMovesNorIsCollected) {
    TestBoard board = BuildBoard({"1 6", "2 3"});
    WolfSteps steps;
    KQOBJECTS_MOVED moved;
    KQOBJECTS_ERASED_LIST erased;
    KQOBJECTS_NEW_GENERATED newObjects;
    KQCELLS_MODIFIED cells;
    KQOBJECTS_ERASED collected;

    EXPECT_FALSE(steps.wolf->PerformToBeMoved(board.map, moved, erased, newObjects, cells));
    EXPECT_FALSE(steps.wolf->PerformToBeCollected(board.level, &collected));
    EXPECT_TRUE(moved.empty() && erased.empty() && newObjects.empty() && cells.empty());
    EXPECT_TRUE(collected.empty());
}

// The null checks come before the test for readiness: with no move counted the wolf would refuse
// to come on anyway, yet a null record is fatal.
TEST(KQSpecialObjectsTest, TheWolfsBrokenInputsAreFatal) {
    TestBoard board = BuildBoard({"1 6", "2 3"});
    WolfSteps steps;
    KQOBJECT_NEW_GENERATED record;

    EXPECT_FATAL(steps.wolf->PerformToBeOnBoard(board.map, nullptr), "Invalid input!");
    EXPECT_FATAL(steps.wolf->PerformToBeOffBoard(board.map, nullptr, &record), "Invalid input!");

    // Brings the wolf on, which sets its count back to 0. Asking for its extra change now breaks
    // the rule that at least one move has been counted since.
    steps.Moves(board, 1);
    ASSERT_TRUE(steps.ComeOn(board, record));
    ASSERT_FALSE(steps.wolf->IsOffBoard());
    EXPECT_FATAL(steps.wolf->ChangeStateWhenExtra(),
                 "Move cound here must be equal to or over than 1");
}

// Saved through the off-board interface, the way the manager does it. Counting works without a
// map, as the null shows, so no board is needed.
TEST(KQSpecialObjectsTest, TheWolfSavesItsCountersAsAnOffboardObject) {
    WolfSteps steps;
    steps.wolf->OnNewMove(nullptr);
    const std::shared_ptr<IOffboardObject> offboard = steps.wolf->GetAsOffboardObject();

    const Json::Value json = offboard->toJSON();

    EXPECT_EQ(json["m_iType"].asInt(), 18);
    EXPECT_EQ(json["m_iMoveCount"].asInt(), 1);
    EXPECT_TRUE(json["m_bIsOffBoard"].asBool());
}

}  // namespace
