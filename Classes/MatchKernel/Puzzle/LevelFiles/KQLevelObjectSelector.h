#pragma once
// The two selectors that decide the type of every object the level generates. The range
// selector forces certain types within given ranges of moves; the probability selector draws
// every other type by weights that follow the level's difficulty and its targets' progress.
// Both draw through KQRandomNext and are saved in the level's archive.
//
//   ProbSelector probs;
//   probs.Init(level);  // weights from the level's generation probabilities
//   probs.Reset();      // after every accepted move
//   PROB_ENTRY3 pick = probs.RandSelectType();

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQLevelRuntimeBase;

// One weighted type: the level's weight, the weight in use and a region of step numbers.
// JSON: {"iType", "iProb", "bIsAngry", "iAdjustProb", "iRegionStart", "iRegionEnd"}.
struct ADJUSTED_PROB : public IJsonSerializable {
    KQOBJECT_TYPE iType = 0;
    bool bIsAngry = false;
    int32_t iProb = 0;
    int32_t iAdjustProb = 0;
    int32_t iRegionStart = 0;
    int32_t iRegionEnd = 0;

    Json::Value toJSON() const override;
    // A null or non-object value changes nothing.
    void Parse(const Json::Value& value) override;
};

// JSON: {"m_aProbWithDifficulty": [ADJUSTED_PROB...]}.
class ProbSelector : public IJsonSerializable {
public:
    ProbSelector() = default;
    // Parses the value with the level kept for Init.
    ProbSelector(const Json::Value& value, std::weak_ptr<KQLevelRuntimeBase> level);

    // The entries from the level's generation probabilities, shuffled and given regions;
    // false, logged, when the level is gone.
    bool Init(std::weak_ptr<KQLevelRuntimeBase> level);
    // Recomputes every weight in use from the level's difficulty, its targets and its step.
    void Reset();
    // Draws one entry by the weights in use: {type, angry flag, level weight}. No entries is
    // fatal "Prop entry must not be empty", a total of 0 or below "Total prob must be over 0"
    // (both the "FATAL at" form).
    PROB_ENTRY3 RandSelectType() const;

    const std::vector<ADJUSTED_PROB>& GetEntries() const { return m_aProbWithDifficulty; }

    Json::Value toJSON() const override;
    // Without a non-empty "m_aProbWithDifficulty" array the weights are rebuilt by Init.
    void Parse(const Json::Value& value) override;

private:
    std::weak_ptr<KQLevelRuntimeBase> m_pLevel;
    std::vector<ADJUSTED_PROB> m_aProbWithDifficulty;
};

// JSON: {"m_iStep", "m_aAlreadyGeneratedTypesInThisStep": [type...],
//        "m_aGenerateSteps": [type, [bool...], type, [bool...], ...],
//        "m_aClimberGenSteps": [bool...]}.
class RangeSelector : public IJsonSerializable {
public:
    using StepBits = std::vector<bool>;

    // One forced step drawn in each range of each type.
    void InitWithGenRangeStepMap(const KQLevelObjectGenProb::RangeStepMap& rangeSteps);
    // One climber step drawn in each range.
    void InitWithClimberGenRangeStep(const std::vector<KQStepRange>& rangeSteps);

    // Some type not yet forced in this step has its bit for the step set (a negative step or
    // one beyond the list has none).
    bool CanGenerateInThisStep() const;
    // The lowest such type, recorded as forced in this step; 0 when there is none.
    KQOBJECT_TYPE GenerateInThisStep();
    bool CanGenerateClimberInThisStep() const;

    // The level's initial move count minus its moves left; forgets the types forced so far.
    void SetStep(int32_t step);
    int32_t GetStep() const { return m_iStep; }

    Json::Value toJSON() const override;
    // A null or non-object value changes nothing; members that are missing or of the wrong
    // kind keep their values.
    void Parse(const Json::Value& value) override;

private:
    int32_t m_iStep = 0;
    std::set<KQOBJECT_TYPE> m_aAlreadyGeneratedTypesInThisStep;
    std::map<KQOBJECT_TYPE, StepBits> m_aGenerateSteps;
    StepBits m_aClimberGenSteps;
};

// a when a equals b; otherwise, with the two ordered, a number from the lower up to but not
// including the higher (KQRandomNext).
int32_t kq_Random(int32_t a, int32_t b);

// One step drawn per range (first < second, else fatal "invalid range"); the bits of the
// drawn steps set in a list as long as the largest second.
std::vector<bool> CreateGenStepsByRangeSteps(const std::vector<KQStepRange>& rangeSteps);
