#pragma once
// A configurable stand-in for the level being played, for board tests.
//
//   auto level = std::make_shared<FakeLevelRuntime>();
//   level->targetTypes = {{3, false}};  // normal piece 3 is a target, climbers of 3 not
//   level->gameType = 2;                // boss level
//   ... board rules feed objects ...
//   EXPECT_EQ(level->fedTypes, (std::vector<KQOBJECT_TYPE>{3, 3, 3}));
//
// Object creation and restore are the real level's.

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/KQLevelRuntime.h"

namespace testing_support {

class FakeLevelRuntime : public KQLevelRuntime {
public:
    // (type, climber) pairs the targets take; 37 with climber true stands for any normal
    // piece as a climber.
    std::set<std::pair<KQOBJECT_TYPE, bool>> targetTypes;
    // Whether a fed object is taken (when it is a target and not angry).
    bool feedTaken = true;
    bool plusTaken = true;
    bool heroMode = false;
    int32_t gameType = 0;
    int32_t bossFightLevel = 0;

    // What the rules fed: every object given, in order, and the plus counts.
    std::vector<std::shared_ptr<KQObject>> fedObjects;
    std::vector<KQOBJECT_TYPE> fedTypes;
    std::vector<int32_t> fedPlus;
    int32_t FeedCount(KQOBJECT_TYPE type) const;
    // The stash objects the rules handed over; their effects add up as in the real level.
    std::vector<std::shared_ptr<KQObjectStashEffect>> stashedObjects;

    bool IsObjectTypeTarget(KQOBJECT_TYPE type, bool climber) const override;
    bool FeedObjectToTarget(const std::shared_ptr<KQObject>& object) override;
    bool FeedPlusToTarget(int32_t n) override;
    bool IsInHeroMode() override { return heroMode; }
    int32_t GetGameType() const override { return gameType; }
    int32_t GetBossFightLevel() const override { return bossFightLevel; }
    void AddStashEffect(const std::shared_ptr<KQObjectStashEffect>& object) override;

    // Fill and off-board objects. GenerateNewObject creates the next type of
    // newObjectTypes (taking it off), then newObjectType once they are used up (-1: no
    // object); the columns asked for, in order.
    std::deque<KQOBJECT_TYPE> newObjectTypes;
    KQOBJECT_TYPE newObjectType = 1;
    std::vector<int32_t> generatedColumns;
    std::shared_ptr<KQCellMap> cellMap;
    std::shared_ptr<KQCellMapController> controller;
    std::shared_ptr<KQObject> GenerateNewObject(int32_t column) override;
    std::shared_ptr<KQCellMap> GetCellMap() const override { return cellMap; }
    std::shared_ptr<KQCellMapController> GetCellMapController() const override {
        return controller;
    }
};

}  // namespace testing_support
