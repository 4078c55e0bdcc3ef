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
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"

namespace testing_support {

class FakeLevelRuntime : public KQLevelRuntimeBase {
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

    // The collect summaries handed out as they are, and the level record (game type, level
    // targets) read by the strategies.
    std::vector<COLLECT_TARGET_INFO> collectTargets;
    KQLevelData levelData;
    struct CollectTarget {
        KQOBJECT_TYPE type;
        int32_t current;
        int32_t total;
        bool climber = false;
    };
    // Appends the collect summaries and takes each (type, climber) as a target type.
    void AddCollectTargets(const std::vector<CollectTarget>& summaries);

    bool IsObjectTypeTarget(KQOBJECT_TYPE type, bool climber) const override;
    bool FeedObjectToTarget(const std::shared_ptr<KQObject>& object) override;
    bool FeedPlusToTarget(int32_t n) override;
    std::vector<COLLECT_TARGET_INFO> GetCollectTargets() const override { return collectTargets; }
    const KQLevelData& GetLevelData() const override { return levelData; }
    bool IsInHeroMode() override { return heroMode; }
    int32_t GetGameType() const override { return gameType; }
    int32_t GetBossFightLevel() const override { return bossFightLevel; }
    void AddStashEffect(const std::shared_ptr<KQObjectStashEffect>& object) override;

    // What targets and selectors read: the answers.
    std::vector<std::shared_ptr<KQTarget>> targets;
    float unitTargetValue = 0;
    int32_t initMoveCount = 0;
    KQLevelObjectGenProb objGenProb;

    const std::vector<std::shared_ptr<KQTarget>>& GetTargets() const override { return targets; }
    float GetUnitTargetValue() const override { return unitTargetValue; }
    int32_t GetInitMoveCount() const override { return initMoveCount; }
    const KQLevelObjectGenProb& GetObjGenProb() const override { return objGenProb; }
    // End of what targets and selectors read.

    // Stash steps: the answers.
    std::vector<KQOBJECT_TYPE> generateClimberTypes;
    std::vector<KQOBJECT_TYPE> validClimberTypes;
    bool outOfMove = false;
    std::set<KQOBJECT_TYPE> indirectTargetTypes;
    int32_t levelDifficulty = 0;

    std::vector<KQOBJECT_TYPE> GetGenerateClimberTypes() override { return generateClimberTypes; }
    std::vector<KQOBJECT_TYPE> GetValidClimberTypes() const override { return validClimberTypes; }
    bool IsOutOfMove() const override { return outOfMove; }
    bool IsIndirectTarget(KQOBJECT_TYPE type) const override {
        return indirectTargetTypes.count(type) > 0;
    }
    int32_t GetLevelDifficulty() const override { return levelDifficulty; }
    // End of stash steps.

    // The step pipeline. A set possibleMoveExists is the answer; otherwise cellMap (set by
    // BuildBoard) is asked, and without one there is no move. Every flag asked is kept.
    std::optional<bool> possibleMoveExists;
    std::vector<bool> possibleMoveQueries;
    // The extra steps handed out in order (none once used up), and the flags asked with.
    std::deque<std::shared_ptr<KQCellMapStablizeStep>> extraSteps;
    std::vector<bool> extraStepQueries;
    int32_t storeCount = 0;
    bool shuffleFailed = false;
    int32_t leftMoves = 0;

    bool IsPossibleMoveExist(bool excludeGroveWrappables) override;
    std::shared_ptr<KQCellMapStablizeStep> GenerateExtraStep(bool isMove) override;
    void StoreLevel() override { ++storeCount; }
    void SetShuffleFailed(bool failed) override { shuffleFailed = failed; }
    bool IsShuffleFailed() const override { return shuffleFailed; }
    int32_t GetLeftMoves() const override { return leftMoves; }
    void SetLeftMoves(int32_t moves) override { leftMoves = moves; }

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
