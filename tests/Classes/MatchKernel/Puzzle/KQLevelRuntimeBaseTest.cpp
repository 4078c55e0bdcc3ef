/*
 * Covers what the level base class does itself: deciding which objects are targets, making and
 * restoring objects, summing stash effects, counting used items and passing booster erasures to
 * the controller. A fake level stands in for a real mode and records the objects it is fed or
 * asked to stash. Erasures need a controller that was created and initialised with the level and
 * its map; without one they are logged and no step is counted.
 */
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectStashEffect.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/FakeLevelRuntime.h"
#include "support/LogCapture.h"

using testing_support::FakeLevelRuntime;

TEST(KQLevelRuntimeBaseTest, AnObjectIsATargetByTypeAndClimberFlag) {
    FakeLevelRuntime level;
    // Each entry pairs a type with a climber flag. The climber of type 4 matches neither number
    // and counts only through the entry whose flag is true.
    level.targetTypes = {{3, false}, {37, true}};
    std::shared_ptr<KQObject> three = KQObject::CreateObject(3);
    EXPECT_TRUE(level.IsObjectTarget(three));
    EXPECT_FALSE(level.IsObjectTarget(KQObject::CreateObject(4)));
    EXPECT_FALSE(level.IsObjectTarget(nullptr));
    std::shared_ptr<KQObject> climber = KQObject::CreateObject(4);
    climber->SetIsClimber(true);
    EXPECT_TRUE(level.IsObjectTarget(climber));
}

TEST(KQLevelRuntimeBaseTest, ObjectsComeFromTheFactory) {
    FakeLevelRuntime level;
    EXPECT_EQ(level.CreateObject(12)->GetType(), 12);
    EXPECT_EQ(level.CreateObject(0), nullptr);
    EXPECT_EQ(level.RestoreObject(KQObject::CreateObject(7)->toJSON())->GetType(), 7);
    EXPECT_EQ(level.RestoreObject(Json::Value()), nullptr);
}

TEST(KQLevelRuntimeBaseTest, StashEffectsAddUpPerTypeAndResetWhenTaken) {
    FakeLevelRuntime level;
    std::shared_ptr<KQObject> box = KQObject::CreateObject(35);
    level.AddStashEffect(box->GetAsStashEffectObject());
    level.AddStashEffect(KQObject::CreateObject(35)->GetAsStashEffectObject());
    level.AddStashEffect(nullptr);
    // The fake records the null call too, which makes three entries, while the sum for type 35
    // comes from the two real boxes.
    EXPECT_EQ(level.stashedObjects.size(), 3u);
    EXPECT_EQ(level.GetAndResetStashEffect(35), 2);
    // Taking the sum clears it, so a second read gives 0, the same as a type that was never
    // stashed.
    EXPECT_EQ(level.GetAndResetStashEffect(35), 0);
    EXPECT_EQ(level.GetAndResetStashEffect(7), 0);
}

TEST(KQLevelRuntimeBaseTest, BoosterErasuresCountOneStepEachAndReachTheController) {
    testing_support::TestBoard board = testing_support::BuildBoard({"1 2 3", "4 5 6", "2 3 1"});
    std::shared_ptr<FakeLevelRuntime> level = board.level;
    level->controller = KQCellMapController::Create();
    ASSERT_TRUE(level->controller->Init(level, board.map));
    // The centre piece is held before the erasure because the board may no longer have it
    // afterwards.
    const std::shared_ptr<KQObject> center = board.object(1, 1);

    ASSERT_TRUE(level->EraseOneCell({1, 1}));
    EXPECT_EQ(level->fedObjects.front(), center);
    EXPECT_TRUE(level->EraseOneRow(0));
    EXPECT_TRUE(level->EraseOneCol(2));
    // The type is read only now, after the earlier erasures, so (0, 0) must hold an object at this
    // point.
    EXPECT_TRUE(level->EraseOneType({0, 0}, board.object(0, 0)->GetType()));
    // The cell, row, column and type erasures count one step each, however many objects each one
    // removes.
    EXPECT_EQ(level->GetCurStep(), 4);

    // An erasure with nothing to act on still counts its step.
    EXPECT_FALSE(level->EraseOneRow(7));
    EXPECT_EQ(level->GetCurStep(), 5);
}

TEST(KQLevelRuntimeBaseTest, ErasuresWithoutAControllerLogAndCountNothing) {
    FakeLevelRuntime level;
    testing_support::LogCapture capture;
    EXPECT_FALSE(level.EraseOneCell({0, 0}));
    EXPECT_FALSE(level.EraseOneRow(0));
    EXPECT_EQ(level.GetCurStep(), 0);
    ASSERT_EQ(capture.texts().size(), 2u);
    EXPECT_NE(capture.texts()[0].find("EraseOneCell"), std::string::npos);
}

TEST(KQLevelRuntimeBaseTest, ItemUsesAreCountedPerType) {
    FakeLevelRuntime level;
    level.IncreaseItemUsed(KQITEM_ERASE_ROW);
    level.IncreaseItemUsed(KQITEM_ERASE_ROW);
    level.IncreaseItemUsed(KQITEM_MAKE_HAPPY);
    testing_support::LogCapture capture;
    // The capture starts after the valid uses, so the single message belongs to this call, which
    // also leaves every count as it was.
    level.IncreaseItemUsed(KQITEM_NONE);
    EXPECT_EQ(capture.texts().size(), 1u);
    EXPECT_EQ(level.GetItemUsed(KQITEM_ERASE_CELL), 0);
    EXPECT_EQ(level.GetItemUsed(KQITEM_ERASE_ROW), 2);
    EXPECT_EQ(level.GetItemUsed(KQITEM_MAKE_HAPPY), 1);
    EXPECT_EQ(level.GetItemUsed(KQITEM_NONE), 0);
}
