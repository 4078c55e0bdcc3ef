// Set-up of a level: the placing of its objects, its targets, items and drop queues.

#include <gtest/gtest.h>

#include <climits>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQOffboardManager.h"
#include "Classes/MatchKernel/Runtime/Items/KQItem.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/LevelRuntimeFixture.h"

namespace testing_support {
namespace {

using KQLevelRuntimeSetupTest = LevelRuntimeFixture;

TEST_F(KQLevelRuntimeSetupTest, PlacesTheRecordsAndFillsRandomOnesOnly) {
    // Row 0: apple, carrot, no object, random. The square (1, 1) is no square: its record is
    // dropped, but a squirt gun on the no-square (2, 1) is placed.
    KQLevelData data = PlainLevel(4, {1, 2, -1, 0,  //
                                      0, 3, 30, 0,  //
                                      0, 0, 0, 0,   //
                                      0, 0, 0, 0});
    // The cells are copied, changed and set again as a whole. With four squares to a row the index
    // is x + y * 4, so 5 is the square (1, 1) and 6 is (2, 1).
    std::vector<KQCellData5> cells = data.m_CellMapData.GetCellData();
    cells[5].m_iCellType = 0;
    cells[6].m_iCellType = 0;
    data.m_CellMapData.SetCellData(4, cells);
    initialise(data);

    const KQCellMap& map = *level->GetCellMap();
    EXPECT_EQ(map.GetObjectPtr(0, 0)->GetType(), 1);
    EXPECT_EQ(map.GetObjectPtr(1, 0)->GetType(), 2);
    EXPECT_EQ(map.GetObjectPtr(2, 0), nullptr);
    EXPECT_EQ(map.GetObjectPtr(1, 1), nullptr);
    EXPECT_EQ(map.GetObjectPtr(2, 1)->GetType(), 30);
    // A sample of the records of 0: one from the top row, one from the row with the no-squares,
    // and the last corner. Each must have become one of the types 1 to 4.
    for (const KQCELLINDEX& random : {KQCELLINDEX(3, 0), KQCELLINDEX(0, 1), KQCELLINDEX(3, 3)}) {
        const std::shared_ptr<KQObject> object = map.GetObjectPtr(random);
        ASSERT_NE(object, nullptr);
        EXPECT_GE(object->GetType(), 1);
        EXPECT_LE(object->GetType(), 4);
    }
    EXPECT_NE(level->GetCellMapController(), nullptr);
}

TEST_F(KQLevelRuntimeSetupTest, RandomObjectsNeverCompleteALineOfThree) {
    KQLevelData data = PlainLevel(8);
    data.m_ObjGenProb.SetProbOfType(4, false, 0);  // three types make lines likely
    // Many seeds are tried because a single board without a line could be luck. Seeding comes
    // before initialise, where the objects are drawn, and the seed is printed so that a failure
    // can be repeated.
    for (long seed = 1; seed <= 40; ++seed) {
        KQRandomSeed(seed);
        initialise(data);
        EXPECT_FALSE(HasLineOfThree(*level->GetCellMap())) << "seed " << seed;
    }
}

TEST_F(KQLevelRuntimeSetupTest, ReplacesARandomPickThatKeepsCompletingALine) {
    // Type 2 is drawn about once in a thousand: the bounded re-picks end on type 1, which is
    // replaced by the other type with a weight.
    KQLevelData data = PlainLevel(6);
    data.m_ObjGenProb.SetProbOfType(1, false, 5000);
    data.m_ObjGenProb.SetProbOfType(2, false, 1);
    data.m_ObjGenProb.SetProbOfType(3, false, 0);
    data.m_ObjGenProb.SetProbOfType(4, false, 0);
    // A fixed seed keeps the draws, and with them the log line looked for below, the same on every
    // run.
    KQRandomSeed(7);
    LogCapture log;
    initialise(data);
    EXPECT_FALSE(HasLineOfThree(*level->GetCellMap()));
    // Shows that the replacement was really reached; a board free of lines could also come from
    // lucky draws.
    EXPECT_TRUE(log.contains("kept type 2"));
}

TEST_F(KQLevelRuntimeSetupTest, AWeightOnOneTypeAloneEndsWithThatType) {
    KQLevelData data = PlainLevel(4);
    // Only type 1 keeps a weight, so no other type can break up a line. Set-up must then accept
    // the lines instead of picking for ever, and all 16 squares of the 4 by 4 board end up with
    // type 1.
    for (KQOBJECT_TYPE type = 2; type <= 4; ++type) {
        data.m_ObjGenProb.SetProbOfType(type, false, 0);
    }
    LogCapture log;
    initialise(data);
    EXPECT_EQ(BoardTypes(*level->GetCellMap()), std::vector<KQOBJECT_TYPE>(16, 1));
    EXPECT_TRUE(log.contains("kept type 1"));
}

TEST_F(KQLevelRuntimeSetupTest, TargetsByGameType) {
    KQLevelData normal = PlainLevel(4);
    // The plain level already collects 10 of type 1. Adding 7 of type 2 makes two targets and a
    // total of 10 + 7 = 17, so one unit is worth 1/17.
    normal.SyncTargetToLevelData(2, 7, false);
    initialise(normal);
    EXPECT_EQ(level->GetTargets().size(), 2u);
    EXPECT_EQ(level->GetTotalTargetCount(), 17);
    EXPECT_FLOAT_EQ(level->GetUnitTargetValue(), 1.0f / 17);

    // A climber level ignores its file's targets.
    KQLevelData climber = PlainLevel(4);
    climber.m_iGameType = KQLEVEL_TYPE_CLIMBER;
    initialise(climber);
    ASSERT_EQ(level->GetTargets().size(), 1u);
    const std::shared_ptr<KQCollectTarget> collect = level->GetTargets()[0]->GetAsCollectTarget();
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->GetObjectType(), 37);
    // The count is the largest int32_t, yet the total checked below is 1: a climber target is not
    // added up as ordinary targets are.
    EXPECT_EQ(collect->GetTotalCount(), INT32_MAX);
    EXPECT_TRUE(collect->IsClimber());
    EXPECT_EQ(level->GetTotalTargetCount(), 1);

    // The single target counts to 40. The types 2 and 3 are kept apart as weapons and add nothing
    // to the total.
    KQLevelData boss = BossLevel(4, 40, {2, 3});
    initialise(boss);
    ASSERT_EQ(level->GetTargets().size(), 1u);
    const std::shared_ptr<KQKillBossTarget> killBoss =
        level->GetTargets()[0]->GetAsKillBossTarget();
    ASSERT_NE(killBoss, nullptr);
    EXPECT_EQ(killBoss->GetTotalCount(), 40);
    EXPECT_EQ(level->GetWeaponTargets(), (std::set<KQOBJECT_TYPE>{2, 3}));
    EXPECT_EQ(level->GetTotalTargetCount(), 40);
}

TEST_F(KQLevelRuntimeSetupTest, LevelsThatCannotBePlayedAreRefusedWithTheRuntimeUnchanged) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing. Each is handed a
        // playable level and spoils it in one way.
        void (*damage)(KQLevelData&);
        const char* reason;
    };
    const Case cases[] = {
        {"no targets", [](KQLevelData& l) { l.SyncTargetToLevelData(1, 0, false); },
         "no targets: nothing to collect"},
        {"an object map of another size",
         [](KQLevelData& l) {
             // 9 records fit a side of 3, so the object map is consistent in itself and disagrees
             // only with the board's side of 4.
             l.m_ObjectMapData.SetInitialObjects(3, std::vector<KQObjectData2>(9));
         },
         "Invalid level data: the object map's side is 3, the board's 4"},
        {"drop columns of another number", [](KQLevelData& l) { l.m_GenDropObjects.Init(3); },
         "3 drop columns for a board of side 4"},
        {"a board of size 0",
         [](KQLevelData& l) {
             // Both maps are emptied so that they agree with each other, and the refusal comes
             // from the size of 0 and not from a mismatch.
             l.m_CellMapData.SetCellData(0, {});
             l.m_ObjectMapData.SetInitialObjects(0, {});
         },
         "the board's side is 0"},
        {"all generation weights 0",
         [](KQLevelData& l) {
             // With a weight of 0 for each type there is nothing a random object could be drawn
             // from.
             for (KQOBJECT_TYPE type = 1; type <= 4; ++type) {
                 l.m_ObjGenProb.SetProbOfType(type, false, 0);
             }
         },
         "every generation weight is 0"},
        {"a negative weight",
         [](KQLevelData& l) {
             // Pushed straight into the entry list, so the damage does not depend on how
             // SetProbOfType treats a negative weight.
             l.m_ObjGenProb.m_aPropEntry.push_back({2, false, -40});
         },
         "the generation weight of type 2 is -40"},
        {"a boss target in the collect list",
         [](KQLevelData& l) {
             l.m_LevelTargets.m_aTargets.push_back(std::make_shared<KQBossTargetData>());
         },
         "a target other than a collect target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a level that was set up well, which gives the refusal a state to
        // leave unchanged.
        initialise(PlainLevel(4));
        const Json::Value before = level->toJSON();
        KQLevelData damaged = PlainLevel(4);
        c.damage(damaged);
        LogCapture log;
        EXPECT_FALSE(level->Initialize(runtime.levelLogic, damaged, record, &row));
        // The reason is part of the expected text, so a case that is refused by some check other
        // than its own fails.
        EXPECT_TRUE(log.contains(
            std::string("KQLevelRuntime::Initialize, level 10 cannot be played: ") + c.reason, 2))
            << testing::PrintToString(log.texts());
        EXPECT_EQ(level->toJSON(), before);
        // Had the damaged data been stored before it was checked, the case with a board of size 0
        // would show 0 here.
        EXPECT_EQ(level->GetLevelData().m_CellMapData.GetCellMapSize(), 4);
    }

    // Bad level data is refused with false, but a missing config row is a fatal error even when
    // the level itself is good.
    const std::shared_ptr<KQLevelRuntime> noRow = KQLevelRuntime::Create();
    EXPECT_FATAL(noRow->Initialize(nullptr, PlainLevel(4), record, nullptr),
                 "LevelRuntime rely on Level Config");
}

TEST_F(KQLevelRuntimeSetupTest, ItemsFollowTheRowsAvailableItems) {
    useItemTable(R"([{"item_type": 0}, {"item_type": 1}, {"item_type": 2}, {"item_type": 3},
                     {"item_type": 4}, {"item_type": 9}])");
    // The position in this list is the item type: types 0 and 2 are on, types 1, 3 and 4 are off.
    row.m_aAvailableItems = {1, 0, 1, 0, 0};
    LogCapture log;
    initialise(PlainLevel(4));
    // The table has six rows but five items come out: type 9 is not implemented, so it is logged
    // and left out without stopping the others.
    ASSERT_EQ(level->GetItems().size(), 5u);
    const std::vector<bool> expected = {true, false, true, false, false};
    for (int32_t type = 0; type < 5; ++type) {
        const std::shared_ptr<KQItem> item = level->GetItemByType(static_cast<KQITEM_TYPES>(type));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetType(), type);
        EXPECT_EQ(item->IsEnabled(), expected[static_cast<size_t>(type)]) << "item " << type;
    }
    EXPECT_TRUE(log.contains("Item not implemented successfully!"));

    // The end of the map offers every item.
    row.m_iLevelType = KQLEVEL_TYPE_END_OF_MAP;
    initialise(PlainLevel(4));
    for (const std::shared_ptr<KQItem>& item : level->GetItems()) {
        EXPECT_TRUE(item->IsEnabled());
    }
}

TEST_F(KQLevelRuntimeSetupTest, DropQueuesComeFirstAndAZeroRecordGivesAGeneratedObject) {
    KQLevelData data = PlainLevel(4);
    // Type 1 is the only type left with a weight, so a type 2 below can have come only from the
    // queue.
    data.m_ObjGenProb.SetProbOfType(2, false, 0);
    data.m_ObjGenProb.SetProbOfType(3, false, 0);
    data.m_ObjGenProb.SetProbOfType(4, false, 0);
    // One drop column for each of the board's 4 columns; with another number the level would be
    // refused.
    data.m_GenDropObjects.Init(4);
    KQObjectData2 angryCarrot;
    angryCarrot.m_iType = 2;
    angryCarrot.m_bIsAngry = true;
    // The default record in the middle uses up a turn in the queue without naming an object.
    // Column 1 therefore gives 2, a generated 1, 2 again and, once the queue is empty, generated
    // objects.
    data.m_GenDropObjects.GetColumns()[1] = {angryCarrot, KQObjectData2(), angryCarrot};
    initialise(data);

    std::shared_ptr<KQObject> first = level->GenerateNewObject(1);
    EXPECT_EQ(first->GetType(), 2);
    EXPECT_TRUE(first->IsAngry());
    EXPECT_EQ(level->GenerateNewObject(1)->GetType(), 1);  // the weights' only type
    EXPECT_EQ(level->GenerateNewObject(1)->GetType(), 2);
    EXPECT_EQ(level->GenerateNewObject(1)->GetType(), 1);
    // Column 0 was given no queue, and the one of column 1 has no effect on it.
    EXPECT_EQ(level->GenerateNewObject(0)->GetType(), 1);
}

TEST_F(KQLevelRuntimeSetupTest, AWolfLevelRegistersOneWolfBesideTheBoard) {
    KQLevelData data = PlainLevel(4);
    data.m_iGenWolf = 1;
    initialise(data);
    // The wolf is held by the offboard manager and not by a square. The loop over the board makes
    // sure that no object of type 18 was placed there as well.
    ASSERT_NE(level->GetOffboardManager(), nullptr);
    EXPECT_EQ(level->GetOffboardManager()->GetObjects().size(), 1u);
    for (KQOBJECT_TYPE type : BoardTypes(*level->GetCellMap())) {
        EXPECT_NE(type, 18);
    }
}

}  // namespace
}  // namespace testing_support
