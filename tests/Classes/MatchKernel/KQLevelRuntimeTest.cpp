#include "Classes/MatchKernel/KQLevelRuntime.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/KQObject.h"
#include "Classes/MatchKernel/KQObjectStashEffect.h"
#include "support/FakeLevelRuntime.h"

using testing_support::FakeLevelRuntime;

TEST(KQLevelRuntimeTest, AnObjectIsATargetByTypeAndClimberFlag) {
    FakeLevelRuntime level;
    level.targetTypes = {{3, false}, {37, true}};
    std::shared_ptr<KQObject> three = KQObject::CreateObject(3);
    EXPECT_TRUE(level.IsObjectTarget(three));
    EXPECT_FALSE(level.IsObjectTarget(KQObject::CreateObject(4)));
    EXPECT_FALSE(level.IsObjectTarget(nullptr));
    std::shared_ptr<KQObject> climber = KQObject::CreateObject(4);
    climber->SetIsClimber(true);
    EXPECT_TRUE(level.IsObjectTarget(climber));
}

TEST(KQLevelRuntimeTest, ObjectsComeFromTheFactory) {
    FakeLevelRuntime level;
    EXPECT_EQ(level.CreateObject(12)->GetType(), 12);
    EXPECT_EQ(level.CreateObject(0), nullptr);
    EXPECT_EQ(level.RestoreObject(KQObject::CreateObject(7)->toJSON())->GetType(), 7);
    EXPECT_EQ(level.RestoreObject(Json::Value()), nullptr);
}

TEST(KQLevelRuntimeTest, StashEffectsAddUpPerTypeAndResetWhenTaken) {
    FakeLevelRuntime level;
    std::shared_ptr<KQObject> box = KQObject::CreateObject(35);
    level.AddStashEffect(box->GetAsStashEffectObject());
    level.AddStashEffect(KQObject::CreateObject(35)->GetAsStashEffectObject());
    level.AddStashEffect(nullptr);
    EXPECT_EQ(level.stashedObjects.size(), 3u);
    EXPECT_EQ(level.GetAndResetStashEffect(35), 2);
    EXPECT_EQ(level.GetAndResetStashEffect(35), 0);
    EXPECT_EQ(level.GetAndResetStashEffect(7), 0);
}
