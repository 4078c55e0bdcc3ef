/*
 * Performs single state changes of board objects against a recording receiver and checks what they
 * leave behind. Boards are built from rows of text and addressed as (column, row); a Pass made
 * from the board's level holds the receiver and the four result lists. Hit asks an object for its
 * next change and Perform runs it. Receiver settings such as replaceable, canMove and
 * changingCells must be in place before the hit, since the action consults them while it runs. The
 * outcome is then read from the lists, the board, the level and the returned flag.
 */
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectStashEffect.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWrapper.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/FakeActionReceiver.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::BuildBoard;
using testing_support::FakeActionReceiver;
using testing_support::FakeLevelRuntime;
using testing_support::LogCapture;
using testing_support::TestBoard;

// The result lists of one rule that hits objects, and its receiver.
struct Pass {
    explicit Pass(const TestBoard& board) : receiver(board.level) {}

    // The record of the hit object is built before the action runs, so it describes the object as
    // it was before any move or erasure. The four lists are never cleared here: a second call on
    // the same Pass would add to the first one's results, which is why tests with several cases
    // make a new Pass for each.
    bool Perform(const std::shared_ptr<KQObjectStateChange>& change) {
        const KQOBJECT_MODIFIED modified(KQOBJECT_WITH_POS(change->GetObject()), 0);
        return change->PerformAction(&receiver, modified, stateModified, newObjects, erased, moved);
    }
    bool Hit(const std::shared_ptr<KQObject>& object) {
        return Perform(object->ChangeStateToNext());
    }

    FakeActionReceiver receiver;
    KQOBJECTS_STATE_MODIFIED stateModified;
    KQOBJECTS_NEW_GENERATED newObjects;
    KQOBJECTS_ERASED_LIST erased;
    KQOBJECTS_MOVED moved;
};

// Keeps order and duplicates, so callers can compare the sequence in which squares were chosen and
// not just which ones.
std::vector<KQCELLINDEX> SquaresOf(const std::vector<KQOBJECT_WITH_POS>& objects) {
    std::vector<KQCELLINDEX> squares;
    for (const KQOBJECT_WITH_POS& object : objects) {
        squares.push_back(object.m_kPos);
    }
    return squares;
}

std::vector<KQCELLINDEX> SquaresOf(const std::vector<FakeActionReceiver::Placement>& placed) {
    std::vector<KQCELLINDEX> squares;
    for (const FakeActionReceiver::Placement& placement : placed) {
        squares.push_back(placement.second);
    }
    return squares;
}

bool WarnedOf(const LogCapture& logs, const std::string& text) {
    return logs.contains(text, 1);
}

TEST(KQObjectStateTest, AChangedStateIsReportedAndTheObjectStays) {
    TestBoard board = BuildBoard({"7 1", "1 1"});
    Pass pass(board);
    const std::shared_ptr<KQObject> flower = board.object(0, 0);

    // A plain state change gives false although something was reported, so the flag does not mean
    // that nothing happened.
    EXPECT_FALSE(pass.Hit(flower));

    ASSERT_EQ(pass.stateModified.size(), 1u);
    EXPECT_EQ(pass.stateModified[0].m_kChanged.m_pObject, flower);
    EXPECT_TRUE(pass.erased.empty());
    EXPECT_TRUE(pass.newObjects.empty());
    EXPECT_TRUE(pass.moved.empty());
    EXPECT_EQ(board.object(0, 0), flower);
}

TEST(KQObjectStateTest, AFinishedObjectIsErasedAndFedWithoutAStateRecord) {
    TestBoard board = BuildBoard({"1 21", "1 1"});
    // The level must list type 21 as a target before the hit; the erased entry's target flag and
    // count below depend on it.
    board.level->targetTypes = {{21, false}};
    Pass pass(board);
    const std::shared_ptr<KQObject> ice = board.object(1, 0);

    EXPECT_FALSE(pass.Hit(ice));

    EXPECT_TRUE(pass.stateModified.empty());
    ASSERT_EQ(pass.erased.size(), 1u);
    const KQOBJECTS_ERASED& record = pass.erased[0];
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].m_pObject, ice);
    EXPECT_EQ(record[0].m_kPos, KQCELLINDEX(1, 0));
    EXPECT_TRUE(record[0].m_bIsTarget);
    EXPECT_EQ(record[0].m_iCountOnTarget, 1);
    EXPECT_TRUE(record[0].m_bIsDirect);
    EXPECT_EQ(record[0].m_iEraseCause, -1);
    EXPECT_EQ(record.m_shape.m_iPatternType, 7);
    EXPECT_EQ(record.m_shape.m_pCenterObj, ice);
    EXPECT_EQ(record.m_shape.m_kCenter, KQCELLINDEX(1, 0));
    EXPECT_EQ(board.level->fedTypes, std::vector<KQOBJECT_TYPE>{21});
    EXPECT_EQ(board.object(1, 0), nullptr);
    // Erasing empties the cell but leaves the object's own link to that cell, so code holding the
    // object can still ask where it stood. The local shared pointer keeps it alive for these
    // checks.
    EXPECT_EQ(ice->GetParentCell(), board.cell(1, 0));
}

TEST(KQObjectStateTest, TheErasedEntryTellsTheBoosterThatPerformedIt) {
    struct Case {
        bool eraseCell;
        bool eraseRow;
        int32_t cause;
    };
    // The cause comes from the receiver's flags at the time of the hit: neither set gives -1, the
    // cell flag gives 0 and the row flag gives 1. Both set at once is not covered.
    for (const Case& c : {Case{false, false, -1}, Case{true, false, 0}, Case{false, true, 1}}) {
        SCOPED_TRACE(c.cause);
        TestBoard board = BuildBoard({"21 1", "1 1"});
        Pass pass(board);
        pass.receiver.isItemEraseCell = c.eraseCell;
        pass.receiver.isItemEraseRow = c.eraseRow;

        pass.Hit(board.object(0, 0));

        ASSERT_EQ(pass.erased.size(), 1u);
        EXPECT_EQ(pass.erased[0][0].m_iEraseCause, c.cause);
    }
}

TEST(KQObjectStateTest, PerformingWithoutReceiverIsFatal) {
    TestBoard board = BuildBoard({"7 1", "1 1"});
    Pass pass(board);
    // The change and the record are made beforehand, so the null receiver is the one thing that
    // can trigger the expected fatal error.
    const std::shared_ptr<KQObjectStateChange> change = board.object(0, 0)->ChangeStateToNext();
    const KQOBJECT_MODIFIED modified(KQOBJECT_WITH_POS(board.object(0, 0)), 0);

    EXPECT_FATAL(change->PerformAction(nullptr, modified, pass.stateModified, pass.newObjects,
                                       pass.erased, pass.moved),
                 "Action receiver should be valid!");
}

// Records the order in which the level is told about a finished object.
class RecordingLevel : public FakeLevelRuntime {
public:
    // One list serves both overrides, which makes the order between the two kinds of call visible.
    std::vector<std::string> calls;

    // Notes the call and then forwards it, so the fake still does its own bookkeeping and
    // GetAndResetStashEffect can report the effect afterwards.
    void AddStashEffect(const std::shared_ptr<KQObjectStashEffect>& object) override {
        calls.push_back("stash " + std::to_string(object->GetType()));
        FakeLevelRuntime::AddStashEffect(object);
    }
    bool FeedObjectToTarget(const std::shared_ptr<KQObject>& object) override {
        calls.push_back("feed " + std::to_string(object->GetType()));
        return FakeLevelRuntime::FeedObjectToTarget(object);
    }
};

TEST(KQObjectStateTest, AFinishedClampBoxIsAStashEffectBeforeItIsErased) {
    // The same level goes into the board and, through board.level, into the Pass, so calls made
    // during the hit end up in this object.
    auto level = std::make_shared<RecordingLevel>();
    TestBoard board = BuildBoard({"35s1 1", "1 1"}, level);
    Pass pass(board);

    pass.Hit(board.object(0, 0));

    EXPECT_EQ(level->calls, (std::vector<std::string>{"stash 35", "feed 35"}));
    EXPECT_EQ(level->GetAndResetStashEffect(35), 1);
    ASSERT_EQ(pass.erased.size(), 1u);
    EXPECT_EQ(board.object(0, 0), nullptr);
}

TEST(KQObjectStateTest, ABarrelPoursWaterOntoTheReplaceableObjectsThereAre) {
    struct Case {
        size_t candidates;
        size_t poured;
        bool warned;
    };
    // At most four squares get water, so the poured count is the smaller of the candidates and 4,
    // and the warning appears just when there are fewer than 4. Six candidates give 4 without a
    // warning; two give 2 with one.
    for (const Case& c :
         {Case{0, 0, true}, Case{2, 2, true}, Case{4, 4, false}, Case{6, 4, false}}) {
        SCOPED_TRACE(c.candidates);
        TestBoard board = BuildBoard({"11s2 1 1", "3 3 3", "4 4 4"});
        Pass pass(board);
        for (size_t i = 0; i < c.candidates; ++i) {
            // Walks the two lower rows from left to right: i = 4 gives column 1, row 2. The
            // barrel's own row is never offered, which the last check of the loop relies on.
            pass.receiver.replaceable.push_back(board.object(i % 3, 1 + i / 3));
        }
        const std::shared_ptr<KQObject> barrel = board.object(0, 0);
        LogCapture logs;
        KQRandomSeed(7);

        EXPECT_TRUE(pass.Hit(barrel));

        EXPECT_EQ(WarnedOf(logs,
                           "Replaceable objects count should be larger than new "
                           "generate objects count"),
                  c.warned);
        // The receiver is asked once, with true, even when it has nothing to offer; the tortoise
        // and the mole ask with false.
        EXPECT_EQ(pass.receiver.replaceableAsked, std::vector<bool>{true});
        EXPECT_EQ(barrel->GetState(), 0);
        EXPECT_EQ(board.object(0, 0), barrel);
        // A record is added even when no water was poured, so with 0 candidates its object list is
        // empty and the hit still returns true.
        ASSERT_EQ(pass.newObjects.size(), 1u);
        const KQOBJECT_NEW_GENERATED& record = pass.newObjects[0];
        EXPECT_EQ(record.m_iGenerateType, 0);
        EXPECT_EQ(record.m_kSource.m_pObject, barrel);
        EXPECT_EQ(record.m_kSource.m_kPos, KQCELLINDEX(0, 0));
        ASSERT_EQ(record.m_aNewObjects.size(), c.poured);
        std::vector<KQCELLINDEX> squares = SquaresOf(record.m_aNewObjects);
        // Compared before sorting, because the receiver must be told of the new objects in the
        // same order as the record lists them.
        EXPECT_EQ(SquaresOf(pass.receiver.newObjects), squares);
        for (size_t i = 0; i < c.poured; ++i) {
            EXPECT_EQ(record.m_aNewObjects[i].m_pObject->GetType(), 2);
            EXPECT_EQ(pass.receiver.newObjects[i].first, record.m_aNewObjects[i].m_pObject);
        }
        // std::unique finds only adjacent equals, so the squares are sorted first; getting the end
        // back then proves that no square was drawn twice.
        std::sort(squares.begin(), squares.end());
        EXPECT_EQ(std::unique(squares.begin(), squares.end()), squares.end());
        for (const KQCELLINDEX& square : squares) {
            EXPECT_TRUE(square.y >= 1 && square.y <= 2);
        }
    }
}

TEST(KQObjectStateTest, TheBarrelsSquaresFollowTheSeededDraws) {
    std::vector<std::vector<KQCELLINDEX>> runs;
    for (long seed : {3L, 3L, 4L}) {
        TestBoard board = BuildBoard({"11s2 1 1", "3 3 3", "4 4 4"});
        Pass pass(board);
        for (int i = 0; i < 6; ++i) {
            pass.receiver.replaceable.push_back(board.object(i % 3, 1 + i / 3));
        }
        // Seeding comes last before the hit, so any draws made while the board was built cannot
        // shift the sequence.
        KQRandomSeed(seed);
        pass.Hit(board.object(0, 0));
        runs.push_back(SquaresOf(pass.newObjects.at(0).m_aNewObjects));
    }
    EXPECT_EQ(runs[0], runs[1]);
    // Drawing 4 of 6 squares in order has 6 * 5 * 4 * 3 = 360 outcomes, so two seeds may agree by
    // chance. A change in how the draws are made can therefore break this line and call for
    // another seed.
    EXPECT_NE(runs[0], runs[2]);
}

TEST(KQObjectStateTest, ATortoiseWithoutReplaceableObjectsNeitherLaysNorMoves) {
    TestBoard board = BuildBoard({"1 1", "1 13"});
    Pass pass(board);
    LogCapture logs;

    EXPECT_FALSE(pass.Hit(board.object(1, 1)));

    EXPECT_TRUE(WarnedOf(logs, "Replaceable objects count should be larger than 1"));
    EXPECT_TRUE(pass.newObjects.empty());
    EXPECT_TRUE(pass.moved.empty());
    EXPECT_TRUE(pass.receiver.newObjects.empty());
    EXPECT_TRUE(pass.receiver.movedObjects.empty());
}

TEST(KQObjectStateTest, ATortoiseTheReceiverWillNotMoveStaysWithoutAnEgg) {
    TestBoard board = BuildBoard({"1 1", "1 13"});
    Pass pass(board);
    pass.receiver.replaceable = {board.object(0, 0)};
    // A candidate exists here, so the refusal alone stops the action. Egg and move go together:
    // without the move no egg is laid, since the egg belongs on the square the tortoise leaves.
    pass.receiver.canMove = false;

    EXPECT_FALSE(pass.Hit(board.object(1, 1)));

    EXPECT_TRUE(pass.newObjects.empty());
    EXPECT_TRUE(pass.moved.empty());
    EXPECT_TRUE(pass.receiver.movedObjects.empty());
}

TEST(KQObjectStateTest, ATortoiseLaysAnEggOnItsSquareAndMovesOntoAReplaceableObject) {
    TestBoard board = BuildBoard({"1 2 3", "4 13 5", "1 2 3"});
    Pass pass(board);
    pass.receiver.replaceable = {board.object(0, 0), board.object(2, 1), board.object(1, 2)};
    const std::shared_ptr<KQObject> tortoise = board.object(1, 1);
    // The seed makes a run repeatable, but the checks accept either egg type and any of the three
    // candidates, so they do not depend on which values are drawn.
    KQRandomSeed(11);

    EXPECT_TRUE(pass.Hit(tortoise));

    EXPECT_EQ(pass.receiver.replaceableAsked, std::vector<bool>{false});
    ASSERT_EQ(pass.newObjects.size(), 1u);
    const KQOBJECT_NEW_GENERATED& egg = pass.newObjects[0];
    EXPECT_EQ(egg.m_iGenerateType, 2);
    ASSERT_EQ(egg.m_aNewObjects.size(), 1u);
    const KQOBJECT_TYPE eggType = egg.m_aNewObjects[0].m_pObject->GetType();
    EXPECT_TRUE(eggType == 8 || eggType == 9);
    EXPECT_EQ(egg.m_aNewObjects[0].m_kPos, KQCELLINDEX(1, 1));
    EXPECT_EQ(egg.m_kSource.m_pObject, tortoise);
    // The source keeps the square the tortoise started from, which is also where the egg goes; the
    // new square appears only in the moved record and in the receiver's list.
    EXPECT_EQ(egg.m_kSource.m_kPos, KQCELLINDEX(1, 1));

    ASSERT_EQ(pass.moved.size(), 1u);
    EXPECT_EQ(pass.moved[0].m_kFrom, KQCELLINDEX(1, 1));
    EXPECT_EQ(pass.moved[0].m_kTo.m_pObject, tortoise);
    const KQCELLINDEX destination = pass.moved[0].m_kTo.m_kPos;
    EXPECT_TRUE(destination == KQCELLINDEX(0, 0) || destination == KQCELLINDEX(2, 1) ||
                destination == KQCELLINDEX(1, 2));
    ASSERT_EQ(pass.receiver.movedObjects.size(), 1u);
    EXPECT_EQ(pass.receiver.movedObjects[0].first, tortoise);
    EXPECT_EQ(pass.receiver.movedObjects[0].second, destination);
    // Placing is the receiver's work.
    EXPECT_EQ(board.object(1, 1), tortoise);
    EXPECT_EQ(tortoise->GetState(), 0);
}

TEST(KQObjectStateTest, ADiamondHoleIsErasedAndADiamondTargetCollected) {
    TestBoard board = BuildBoard({"1 23", "1 1"});
    board.level->targetTypes = {{25, false}};
    Pass pass(board);
    const std::shared_ptr<KQObject> hole = board.object(1, 0);

    EXPECT_TRUE(pass.Hit(hole));

    EXPECT_EQ(board.object(1, 0), nullptr);
    // One hit gives two records: the first lists the erased hole, while the second lists nothing
    // erased and carries the collected diamond in m_kGenerated. A reader that looks only at the
    // entries would miss the diamond.
    ASSERT_EQ(pass.erased.size(), 2u);
    EXPECT_EQ(pass.erased[0][0].m_pObject, hole);
    const KQOBJECTS_ERASED& collected = pass.erased[1];
    EXPECT_TRUE(collected.empty());
    ASSERT_NE(collected.m_kGenerated.m_pObject, nullptr);
    EXPECT_EQ(collected.m_kGenerated.m_pObject->GetType(), 25);
    EXPECT_EQ(collected.m_kGenerated.m_kPos, KQCELLINDEX(1, 0));
    EXPECT_TRUE(collected.m_kGenerated.m_bEraseImmediately);
    // Both objects are fed to the level, the hole first, although only type 25 was set as a
    // target.
    EXPECT_EQ(board.level->fedTypes, (std::vector<KQOBJECT_TYPE>{23, 25}));
    EXPECT_TRUE(pass.newObjects.empty());
}

TEST(KQObjectStateTest, CollectingMoreThanOneObjectIsFatal) {
    TestBoard board = BuildBoard({"1 23", "1 1"});
    Pass pass(board);
    // Built by hand to ask for two objects of type 25. It is constructed outside the fatal check,
    // so the refusal has to come from performing the change.
    auto change = std::make_shared<KQObjectStateCollectNew>(board.object(1, 0), 0, 0, true, 25, 2);

    EXPECT_FATAL(pass.Perform(change), "Currently only support 1 new object collect");
}

TEST(KQObjectStateTest, AMoleLeavesAHoleAndANewMoleOnTheFirstReplaceableObject) {
    TestBoard board = BuildBoard({"24s2 1 1", "1 1 2", "1 3 1"});
    Pass pass(board);
    const std::shared_ptr<KQObject> mole = board.object(0, 0);
    const std::shared_ptr<KQObject> first = board.object(2, 1);
    // The two candidates differ in type and square, so the checks can tell that the front one was
    // taken. No seed is needed because the choice is not random.
    pass.receiver.replaceable = {first, board.object(1, 2)};

    EXPECT_TRUE(pass.Hit(mole));

    ASSERT_EQ(pass.erased.size(), 1u);
    EXPECT_EQ(pass.erased[0][0].m_pObject, mole);
    EXPECT_EQ(pass.receiver.replaceableAsked, std::vector<bool>{false});
    ASSERT_EQ(pass.newObjects.size(), 2u);
    const KQOBJECT_NEW_GENERATED& hole = pass.newObjects[0];
    EXPECT_EQ(hole.m_iGenerateType, 3);
    EXPECT_EQ(hole.m_aNewObjects.at(0).m_pObject->GetType(), 23);
    EXPECT_EQ(hole.m_aNewObjects.at(0).m_kPos, KQCELLINDEX(0, 0));
    EXPECT_EQ(hole.m_kSource.m_pObject, mole);
    const KQOBJECT_NEW_GENERATED& newMole = pass.newObjects[1];
    EXPECT_EQ(newMole.m_iGenerateType, 5);
    EXPECT_EQ(newMole.m_aNewObjects.at(0).m_pObject->GetType(), 24);
    EXPECT_EQ(newMole.m_aNewObjects.at(0).m_kPos, KQCELLINDEX(2, 1));
    // The two records name different sources: the hole names the mole that left it, the new mole
    // names the object it replaces.
    EXPECT_EQ(newMole.m_kSource.m_pObject, first);
    EXPECT_EQ(newMole.m_kSource.m_kPos, KQCELLINDEX(2, 1));
    EXPECT_EQ(SquaresOf(pass.receiver.newObjects),
              (std::vector<KQCELLINDEX>{KQCELLINDEX(0, 0), KQCELLINDEX(2, 1)}));
}

TEST(KQObjectStateTest, AMoleWithoutReplaceableObjectsLeavesOnlyItsHole) {
    TestBoard board = BuildBoard({"24s2 1", "1 1"});
    Pass pass(board);
    LogCapture logs;

    // False although a hole was generated, so callers must read the lists and not the flag to
    // learn whether new objects exist.
    EXPECT_FALSE(pass.Hit(board.object(0, 0)));

    EXPECT_TRUE(WarnedOf(logs, "Replaceable objects count should be larger than 1"));
    ASSERT_EQ(pass.newObjects.size(), 1u);
    EXPECT_EQ(pass.newObjects[0].m_iGenerateType, 3);
    EXPECT_EQ(pass.erased.size(), 1u);
}

TEST(KQObjectStateTest, APolarBearJumpingIntoACornerIcesTheThreeSquaresAround) {
    TestBoard board = BuildBoard({
        "29 1 2 .",
        "3 4 5 .",
        "1 2 28s1 .",
        ". . . .",
    });
    Pass pass(board);
    const std::shared_ptr<KQObject> bear = board.object(2, 2);
    // Fetched before the hit, because afterwards the board holds ice on this square.
    const std::shared_ptr<KQObject> lastReplaced = board.object(0, 1);

    const std::shared_ptr<KQObjectStateChange> change = bear->ChangeStateToNext();
    ASSERT_EQ(change->GetAction(), 7);
    EXPECT_TRUE(pass.Perform(change));

    // Unlike the tortoise, whose placing is left to the receiver, the bear is already on its new
    // square of the board when the action returns.
    EXPECT_EQ(board.object(0, 0), bear);
    EXPECT_EQ(bear->GetParentCell(), board.cell(0, 0));
    EXPECT_EQ(board.object(2, 2), nullptr);
    // Neither the iceberg under the bear nor the pieces turned to ice leave an erased record.
    EXPECT_TRUE(pass.erased.empty());
    ASSERT_EQ(pass.moved.size(), 1u);
    EXPECT_EQ(pass.moved[0].m_kFrom, KQCELLINDEX(2, 2));
    EXPECT_EQ(pass.moved[0].m_kTo.m_pObject, bear);
    EXPECT_EQ(pass.moved[0].m_kTo.m_kPos, KQCELLINDEX(0, 0));

    ASSERT_EQ(pass.newObjects.size(), 1u);
    const KQOBJECT_NEW_GENERATED& ice = pass.newObjects[0];
    EXPECT_EQ(ice.m_iGenerateType, 6);
    // The squares around (0, 0) are visited clockwise from above: right, down-right, down. The
    // others lie off the board, and the bear's old square (2, 2) is no neighbour, so it stays
    // empty.
    const std::vector<KQCELLINDEX> iced = {KQCELLINDEX(1, 0), KQCELLINDEX(1, 1), KQCELLINDEX(0, 1)};
    EXPECT_EQ(SquaresOf(ice.m_aNewObjects), iced);
    EXPECT_EQ(SquaresOf(pass.receiver.newObjects), iced);
    for (const KQOBJECT_WITH_POS& placed : ice.m_aNewObjects) {
        EXPECT_EQ(placed.m_pObject->GetType(), 21);
        EXPECT_EQ(board.map->GetObjectPtr(placed.m_kPos), placed.m_pObject);
    }
    // The source mixes two things: the object is the last piece replaced, from (0, 1), while the
    // position is the bear's landing square.
    EXPECT_EQ(ice.m_kSource.m_pObject, lastReplaced);
    EXPECT_EQ(ice.m_kSource.m_kPos, KQCELLINDEX(0, 0));
}

TEST(KQObjectStateTest, APolarBearLeavesIceBearsFrozenAndChangingSquaresAlone) {
    // Around the iceberg at (1, 1): ice above, an empty square up-right, a frozen square
    // right, a square the pass changes down-right, pieces down and down-left, another bear
    // left and no square up-left.
    TestBoard board = BuildBoard({
        ". 21 _ 1",
        "28 29 1f 1",
        "3 4 5 1",
        "1 1 1 28s1",
    });
    Pass pass(board);
    pass.receiver.changingCells = {KQCELLINDEX(2, 2)};
    // Holding the pointers lets the checks below tell an untouched object from a new one of the
    // same type, which matters for the ice at (1, 0).
    const std::vector<std::shared_ptr<KQObject>> kept = {board.object(1, 0), board.object(2, 1),
                                                         board.object(2, 2), board.object(0, 1)};
    const std::shared_ptr<KQObject> lastReplaced = board.object(0, 2);

    EXPECT_TRUE(pass.Hit(board.object(3, 3)));

    ASSERT_EQ(pass.newObjects.size(), 1u);
    // Going clockwise from above, (1, 0), (2, 1), (2, 2) and (0, 1) are passed over. The empty
    // square (2, 0) gets ice too, so a piece to replace is not required.
    EXPECT_EQ(SquaresOf(pass.newObjects[0].m_aNewObjects),
              (std::vector<KQCELLINDEX>{KQCELLINDEX(2, 0), KQCELLINDEX(1, 2), KQCELLINDEX(0, 2)}));
    EXPECT_EQ(pass.newObjects[0].m_kSource.m_pObject, lastReplaced);
    EXPECT_EQ(board.object(1, 0), kept[0]);
    EXPECT_EQ(board.object(2, 1), kept[1]);
    EXPECT_TRUE(board.cell(2, 1)->IsFrozen());
    EXPECT_EQ(board.object(2, 2), kept[2]);
    EXPECT_EQ(board.object(0, 1), kept[3]);
}

TEST(KQObjectStateTest, ThePolarBearsFormerSquareIsIcedUnlessThePassChangesIt) {
    for (bool changing : {false, true}) {
        SCOPED_TRACE(changing);
        TestBoard board = BuildBoard({"29 21", "21 28s1"});
        Pass pass(board);
        if (changing) {
            pass.receiver.changingCells = {KQCELLINDEX(1, 1)};
        }

        EXPECT_TRUE(pass.Hit(board.object(1, 1)));

        if (changing) {
            // Both other neighbours are ice already, so with the vacated square excluded nothing
            // is left to ice. No record is added then, unlike the barrel's empty one, and the hit
            // still returns true for the jump.
            EXPECT_TRUE(pass.newObjects.empty());
            EXPECT_EQ(board.object(1, 1), nullptr);
        } else {
            ASSERT_EQ(pass.newObjects.size(), 1u);
            EXPECT_EQ(SquaresOf(pass.newObjects[0].m_aNewObjects),
                      std::vector<KQCELLINDEX>{KQCELLINDEX(1, 1)});
            // The bear has left the square before it is iced, so no piece is replaced and the
            // source object stays null.
            EXPECT_EQ(pass.newObjects[0].m_kSource.m_pObject, nullptr);
        }
    }
}

TEST(KQObjectStateTest, TriggeringAnElectrodeReportsEachPartner) {
    TestBoard board = BuildBoard({
        "36 1 36s1",
        "1 1 1",
        "36s2 1 36s1",
    });
    Pass pass(board);
    const std::shared_ptr<KQObject> electrode = board.object(0, 0);

    EXPECT_TRUE(pass.Hit(electrode));

    // The hit electrode comes first, followed by its partners at (2, 0) and (0, 2). The fourth
    // electrode, at (2, 2), is not reported.
    ASSERT_EQ(pass.stateModified.size(), 3u);
    EXPECT_EQ(pass.stateModified[0].m_kChanged.m_pObject, electrode);
    // Partners are reported in the order of a KQObjectSet, so the expected ones go into the same
    // kind of set instead of a list in board order.
    KQObjectSet partners{board.object(2, 0), board.object(0, 2)};
    auto partner = partners.begin();
    for (size_t i = 1; i < 3; ++i, ++partner) {
        const KQOBJECT_MODIFIED& modified = pass.stateModified[i];
        EXPECT_EQ(modified.m_kChanged.m_pObject, *partner);
        // The cause is the partner itself and not the electrode that was hit, so the trigger can
        // be found only from the first record.
        EXPECT_EQ(modified.m_kCause.m_pObject, *partner);
        EXPECT_EQ(modified.m_kChanged.m_kPos, (*partner)->GetParentCell()->GetIndex());
        EXPECT_EQ(modified.m_iChangeType, 0);
    }
    EXPECT_TRUE(pass.erased.empty());
}

TEST(KQObjectStateTest, AWrapperHandsItsObjectToTheReceiverNamingTheBooster) {
    struct Case {
        bool eraseCell;
        bool eraseRow;
        int32_t boosterField;
    };
    for (const Case& c : {Case{false, false, -1}, Case{true, false, 0}, Case{false, true, 1}}) {
        SCOPED_TRACE(c.boosterField);
        TestBoard board = BuildBoard({"1 44", "1 1"});
        const std::shared_ptr<KQObject> wrapper = board.object(1, 0);
        const std::shared_ptr<KQObject> wrapped = KQObject::CreateObject(3);
        // The wrapped object is on no square yet; it must be set before the hit, which hands it
        // over at the wrapper's square.
        wrapper->GetAsWrapperObject()->SetOriginObj(wrapped);
        Pass pass(board);
        pass.receiver.isItemEraseCell = c.eraseCell;
        pass.receiver.isItemEraseRow = c.eraseRow;

        EXPECT_TRUE(pass.Hit(wrapper));

        ASSERT_EQ(pass.newObjects.size(), 1u);
        const KQOBJECT_NEW_GENERATED& record = pass.newObjects[0];
        EXPECT_EQ(record.m_iGenerateType, 9);
        ASSERT_EQ(record.m_aNewObjects.size(), 1u);
        EXPECT_EQ(record.m_aNewObjects[0].m_pObject, wrapped);
        EXPECT_EQ(record.m_aNewObjects[0].m_kPos, KQCELLINDEX(1, 0));
        EXPECT_EQ(record.m_kSource.m_pObject, wrapper);
        // Nothing is erased here, yet the generated record carries the booster number, coded as in
        // erased entries: -1 for none, 0 for cell, 1 for row.
        EXPECT_EQ(record.m_iEraseCause, c.boosterField);
        ASSERT_EQ(pass.receiver.newObjects.size(), 1u);
        EXPECT_EQ(pass.receiver.newObjects[0].first, wrapped);
        EXPECT_EQ(pass.receiver.newObjects[0].second, KQCELLINDEX(1, 0));
        EXPECT_TRUE(pass.stateModified.empty());
        EXPECT_TRUE(pass.erased.empty());
        EXPECT_FALSE(wrapper->HasNextState());
    }
}

}  // namespace
