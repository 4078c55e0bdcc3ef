/*
 * Decides which object is generated next, in two independent ways. ProbSelector draws by weight:
 * Init or Parse fills its entries, Reset recomputes the adjusted weights from the level's
 * difficulty, step and targets, and RandSelectType draws from the weights as the last Reset left
 * them. RangeSelector forces types at chosen steps: its Init methods pick those steps at random
 * once, SetStep opens a step, and GenerateInThisStep then hands out each due type once. Both write
 * their state to JSON and read it back, so that random choices already made survive a restore.
 */
#include "KQLevelObjectSelector.h"

#include <algorithm>
#include <utility>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQFatalError.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Whether the value is read: not for null, nor (logged) for a non-object.
bool IsParsable(const Json::Value& value, const char* what) {
    if (value.isNull()) {
        return false;
    }
    if (!value.isObject()) {
        QorLog(2, "%s:%d, %s must be an object", "Parse", __LINE__, what);
        return false;
    }
    return true;
}

Json::Value BitsJSON(const std::vector<bool>& bits) {
    Json::Value array(Json::arrayValue);
    for (bool bit : bits) {
        array.append(bit);
    }
    return array;
}

// An element that is no boolean becomes false instead of being dropped, since the position in the
// array is the step number and later steps would shift.
std::vector<bool> BitsOf(const Json::Value& array) {
    std::vector<bool> bits;
    for (const Json::Value& bit : array) {
        bits.push_back(bit.isBool() && bit.asBool());
    }
    return bits;
}

// The step's bit; the step is compared as an unsigned number, so a negative one has none.
bool BitAt(const std::vector<bool>& bits, int32_t step) {
    // A step of -1 turns into 4294967295, which fails the size test.
    uint32_t index = static_cast<uint32_t>(step);
    return index < bits.size() && bits[index];
}

}  // namespace

Json::Value ADJUSTED_PROB::toJSON() const {
    Json::Value value(Json::objectValue);
    value["iType"] = iType;
    value["iProb"] = iProb;
    value["bIsAngry"] = bIsAngry;
    value["iAdjustProb"] = iAdjustProb;
    value["iRegionStart"] = iRegionStart;
    value["iRegionEnd"] = iRegionEnd;
    return value;
}

void ADJUSTED_PROB::Parse(const Json::Value& value) {
    if (!IsParsable(value, "a weight entry")) {
        return;
    }
    // Each number is read on its own: one that is missing or of another type leaves its field as
    // it was.
    for (auto [key, field] :
         {std::pair{"iType", &iType}, std::pair{"iProb", &iProb},
          std::pair{"iAdjustProb", &iAdjustProb}, std::pair{"iRegionStart", &iRegionStart},
          std::pair{"iRegionEnd", &iRegionEnd}}) {
        if (value[key].isInt()) {
            *field = value[key].asInt();
        }
    }
    if (value["bIsAngry"].isBool()) {
        bIsAngry = value["bIsAngry"].asBool();
    }
}

// m_pLevel has to be set before Parse runs, because Parse falls back to Init with it when there
// are no saved entries.
ProbSelector::ProbSelector(const Json::Value& value, std::weak_ptr<KQLevelRuntimeBase> level)
    : m_pLevel(std::move(level)) {
    Parse(value);
}

bool ProbSelector::Init(std::weak_ptr<KQLevelRuntimeBase> level) {
    m_pLevel = std::move(level);
    std::shared_ptr<KQLevelRuntimeBase> runtime = m_pLevel.lock();
    // This test comes before the list is cleared, so a level that is gone leaves the old entries
    // in place.
    if (!runtime) {
        QorLog(2, "%s:%d, %s", "ProbSelector::Init", __LINE__, "The level is gone");
        return false;
    }
    m_aProbWithDifficulty.clear();
    int64_t total = 0;
    for (const PROB_ENTRY3& entry : runtime->GetObjGenProb().m_aPropEntry) {
        ADJUSTED_PROB adjusted;
        adjusted.iType = entry.iType;
        adjusted.bIsAngry = entry.bIsAngry;
        adjusted.iProb = entry.iProb;
        // The adjusted weight starts as the plain one, so a draw before the first Reset uses the
        // level's own weights.
        adjusted.iAdjustProb = entry.iProb;
        m_aProbWithDifficulty.push_back(adjusted);
        total += entry.iProb;
    }
    // Without a positive total there is nothing to share out, and the division below would be by
    // zero. The entries stay in the list with their default regions.
    if (total <= 0) {
        return true;
    }
    // Shuffles the entries by swapping each with one at or before its place, so which type gets
    // the early moves does not follow from the order of the level's list.
    for (size_t i = 1; i < m_aProbWithDifficulty.size(); ++i) {
        std::swap(m_aProbWithDifficulty[i],
                  m_aProbWithDifficulty[static_cast<size_t>(KQRandomNext()) % (i + 1)]);
    }
    // The regions share the initial moves out by weight, starting over once they pass them.
    int32_t initMoves = runtime->GetInitMoveCount();
    // With 20 initial moves and weights 50, 30 and 20, the regions become 0 to 10, 10 to 16 and 16
    // to 20. Reset counts both ends as inside, so neighbours share their border step.
    int32_t running = 0;
    for (ADJUSTED_PROB& entry : m_aProbWithDifficulty) {
        if (running > initMoves) {
            running = 0;
        }
        entry.iRegionStart = running;
        entry.iRegionEnd = running + static_cast<int32_t>(static_cast<float>(initMoves) *
                                                          static_cast<float>(entry.iAdjustProb) /
                                                          static_cast<float>(total));
        running = entry.iRegionEnd;
    }
    return true;
}

void ProbSelector::Reset() {
    std::shared_ptr<KQLevelRuntimeBase> runtime = m_pLevel.lock();
    if (!runtime) {
        QorLog(2, "%s:%d, %s", "ProbSelector::Reset", __LINE__, "The level is gone");
        return;
    }
    int32_t difficulty = runtime->GetLevelDifficulty();
    int32_t step = runtime->GetCurStep();

    // Target types are drawn less often the harder the level, and the less so the nearer
    // their target is to completion.
    std::map<KQOBJECT_TYPE, float> factors;
    if (runtime->GetGameType() == KQLEVEL_TYPE_BOSS) {
        for (KQOBJECT_TYPE type : runtime->GetWeaponTargets()) {
            // A difficulty of 40 gives the factor 0.6; a negative difficulty gives a factor above
            // 1 and makes weapon types more frequent.
            factors[type] = static_cast<float>(100 - difficulty) / 100.0f;
        }
    } else {
        for (const std::shared_ptr<KQTarget>& target : runtime->GetTargets()) {
            std::shared_ptr<KQCollectTarget> collect = target->GetAsCollectTarget();
            if (!collect) {
                continue;
            }
            float progress = static_cast<float>(collect->GetTargetCollected()) /
                             static_cast<float>(collect->GetTotalCount());
            // A completed target gets no factor, so its type returns to the plain weight. A total
            // of 0 makes the progress infinite or not a number, and neither is below 1. At
            // difficulty 40, an untouched target gives 0.6 and a half completed one 0.7.
            if (progress < 1) {
                factors[collect->GetObjectType()] =
                    (100.0f - static_cast<float>(difficulty) * (1.0f - progress * 0.5f)) / 100.0f;
            }
        }
    }

    for (ADJUSTED_PROB& entry : m_aProbWithDifficulty) {
        // Starts from iProb each time, so repeated calls do not pile the factors up.
        entry.iAdjustProb = entry.iProb;
        if (auto own = factors.find(entry.iType); own != factors.end()) {
            // The cast drops the fraction: a weight of 25 at factor 0.5 becomes 12, and a weight
            // of 1 becomes 0, which takes the type out of the draw.
            entry.iAdjustProb = static_cast<int32_t>(static_cast<float>(entry.iProb) * own->second);
        } else {
            // A type that is no target itself takes the factor of a target it can merge into. If
            // several match, the last one in the map's order counts, because each round starts
            // again from iProb.
            for (const auto& [type, factor] : factors) {
                if (KQObject::CanMergeToType(entry.iType, type)) {
                    entry.iAdjustProb =
                        static_cast<int32_t>(static_cast<float>(entry.iProb) * factor);
                }
            }
        }
        // Only a negative difficulty uses the regions. At -50, an entry whose region holds the
        // current step has its weight multiplied by 1.5, on top of any target factor, so 20
        // becomes 30.
        if (difficulty < 0 && entry.iRegionStart <= step && step <= entry.iRegionEnd) {
            entry.iAdjustProb =
                static_cast<int32_t>(static_cast<float>(entry.iAdjustProb) *
                                     (1.0f - static_cast<float>(difficulty) / 100.0f));
        }
    }
}

PROB_ENTRY3 ProbSelector::RandSelectType() const {
    if (m_aProbWithDifficulty.empty()) {
        KQ_THROW_FATAL("Prop entry must not be empty");
    }
    int64_t total = 0;
    for (const ADJUSTED_PROB& entry : m_aProbWithDifficulty) {
        total += entry.iAdjustProb;
    }
    // All weights can be 0 after Reset, and the remainder below needs a positive total.
    if (total <= 0) {
        KQ_THROW_FATAL("Total prob must be over 0");
    }
    // The first entry whose running sum passes the pick; the last one holds the total.
    const int64_t pick = KQRandomNext() % total;
    // Weights 5, 0 and 3 total 8. A pick of 5 does not lie below the running sum 5, nor below the
    // unchanged 5 after the second entry, so the third is chosen; the strict comparison keeps
    // entries of weight 0 from being drawn.
    int64_t running = 0;
    const ADJUSTED_PROB* chosen = &m_aProbWithDifficulty.back();
    for (const ADJUSTED_PROB& entry : m_aProbWithDifficulty) {
        running += entry.iAdjustProb;
        if (running > pick) {
            chosen = &entry;
            break;
        }
    }
    // Returns the plain weight, not the adjusted one used for the draw.
    return {chosen->iType, chosen->bIsAngry, chosen->iProb};
}

Json::Value ProbSelector::toJSON() const {
    Json::Value entries(Json::arrayValue);
    for (const ADJUSTED_PROB& entry : m_aProbWithDifficulty) {
        entries.append(entry.toJSON());
    }
    Json::Value value(Json::objectValue);
    value["m_aProbWithDifficulty"] = entries;
    return value;
}

// Without a filled list of saved entries this starts afresh through Init, with a new shuffle.
// Otherwise the saved order, regions and adjusted weights are taken as they are and the level is
// not consulted.
void ProbSelector::Parse(const Json::Value& value) {
    if (!value.isObject() || !value["m_aProbWithDifficulty"].isArray() ||
        value["m_aProbWithDifficulty"].empty()) {
        Init(m_pLevel);
        return;
    }
    m_aProbWithDifficulty.clear();
    for (const Json::Value& element : value["m_aProbWithDifficulty"]) {
        ADJUSTED_PROB entry;
        entry.Parse(element);
        m_aProbWithDifficulty.push_back(entry);
    }
}

// The steps are drawn here, one for each range, and stay fixed until the next call. Drawing them
// again would move the forced objects.
void RangeSelector::InitWithGenRangeStepMap(const KQLevelObjectGenProb::RangeStepMap& rangeSteps) {
    m_aGenerateSteps.clear();
    for (const auto& [type, ranges] : rangeSteps) {
        m_aGenerateSteps[type] = CreateGenStepsByRangeSteps(ranges);
    }
}

void RangeSelector::InitWithClimberGenRangeStep(const std::vector<KQStepRange>& rangeSteps) {
    m_aClimberGenSteps = CreateGenStepsByRangeSteps(rangeSteps);
}

// Makes the same test as GenerateInThisStep but marks nothing, so it can be asked repeatedly.
bool RangeSelector::CanGenerateInThisStep() const {
    return std::any_of(m_aGenerateSteps.begin(), m_aGenerateSteps.end(), [this](const auto& item) {
        return m_aAlreadyGeneratedTypesInThisStep.count(item.first) == 0 &&
               BitAt(item.second, m_iStep);
    });
}

KQOBJECT_TYPE RangeSelector::GenerateInThisStep() {
    for (const auto& [type, bits] : m_aGenerateSteps) {
        if (m_aAlreadyGeneratedTypesInThisStep.count(type) == 0 && BitAt(bits, m_iStep)) {
            // The mark keeps the type from being given twice in one step, so repeated calls walk
            // through all the types due and then return 0.
            m_aAlreadyGeneratedTypesInThisStep.insert(type);
            return type;
        }
    }
    return 0;
}

// Nothing is marked for climbers, so the answer stays the same for the whole step.
bool RangeSelector::CanGenerateClimberInThisStep() const {
    return BitAt(m_aClimberGenSteps, m_iStep);
}

// Clears the marks even when the step is unchanged, which makes its types available again.
void RangeSelector::SetStep(int32_t step) {
    m_iStep = step;
    m_aAlreadyGeneratedTypesInThisStep.clear();
}

Json::Value RangeSelector::toJSON() const {
    Json::Value generated(Json::arrayValue);
    for (KQOBJECT_TYPE type : m_aAlreadyGeneratedTypesInThisStep) {
        generated.append(type);
    }
    // Types and their bits alternate in one flat array: type, bits, type, bits. Parse relies on
    // that order.
    Json::Value steps(Json::arrayValue);
    for (const auto& [type, bits] : m_aGenerateSteps) {
        steps.append(type);
        steps.append(BitsJSON(bits));
    }
    Json::Value value(Json::objectValue);
    value["m_iStep"] = m_iStep;
    value["m_aAlreadyGeneratedTypesInThisStep"] = generated;
    value["m_aGenerateSteps"] = steps;
    value["m_aClimberGenSteps"] = BitsJSON(m_aClimberGenSteps);
    return value;
}

// Each member is replaced only if it has the right type; the others keep their present value.
void RangeSelector::Parse(const Json::Value& value) {
    if (!IsParsable(value, "a range selector")) {
        return;
    }
    if (value["m_iStep"].isInt()) {
        m_iStep = value["m_iStep"].asInt();
    }
    if (const Json::Value& generated = value["m_aAlreadyGeneratedTypesInThisStep"];
        generated.isArray()) {
        m_aAlreadyGeneratedTypesInThisStep.clear();
        for (const Json::Value& type : generated) {
            if (type.isInt()) {
                m_aAlreadyGeneratedTypesInThisStep.insert(type.asInt());
            }
        }
    }
    if (const Json::Value& steps = value["m_aGenerateSteps"]; steps.isArray()) {
        m_aGenerateSteps.clear();
        // Advances by pairs, and a last type without its bits is left out. A bad pair is skipped
        // whole, so the pairs after it still line up.
        for (Json::ArrayIndex i = 0; i + 1 < steps.size(); i += 2) {
            if (!steps[i].isInt() || !steps[i + 1].isArray()) {
                QorLog(2, "%s:%d, %s", "Parse", __LINE__,
                       "forced steps come as a type followed by its array of steps");
                continue;
            }
            m_aGenerateSteps[steps[i].asInt()] = BitsOf(steps[i + 1]);
        }
    }
    if (value["m_aClimberGenSteps"].isArray()) {
        m_aClimberGenSteps = BitsOf(value["m_aClimberGenSteps"]);
    }
}

// The upper end is not included: 3 and 6 give 3, 4 or 5, and so do 6 and 3. Equal ends give that
// number without drawing.
int32_t kq_Random(int32_t a, int32_t b) {
    if (a == b) {
        return a;
    }
    if (a > b) {
        std::swap(a, b);
    }
    return a + static_cast<int32_t>(KQRandomNext() % (static_cast<int64_t>(b) - a));
}

// Draws one step from each range and returns a bit for every step up to the largest end. Ranges 2
// to 5 and 4 to 8 may draw 3 and 6, which gives 8 bits with those two set; if both draw 4, they
// share one bit.
std::vector<bool> CreateGenStepsByRangeSteps(const std::vector<KQStepRange>& rangeSteps) {
    std::vector<int32_t> aRandomSelectedSteps;
    int32_t iMaxStep = 0;
    for (auto itr = rangeSteps.begin(); itr != rangeSteps.end(); ++itr) {
        // An empty or reversed range is fatal, although kq_Random would accept it.
        if (!(itr->first < itr->second)) {
            QOR_CONTEXT()
                .print_current_val(itr->first, "itr->first")
                .print_current_val(itr->second, "itr->second");
            AbortWithError("invalid range");
        }
        aRandomSelectedSteps.push_back(kq_Random(itr->first, itr->second));
        iMaxStep = std::max<int32_t>(iMaxStep, itr->second);
    }
    // Holds for no ranges at all and for ranges that all end at or below 0. BitAt answers false
    // for every step of an empty list.
    if (iMaxStep == 0) {
        return {};
    }
    std::vector<bool> steps(static_cast<size_t>(iMaxStep), false);
    for (size_t i = 0; i < aRandomSelectedSteps.size(); ++i) {
        // A drawn step lies below its range's end and so below iMaxStep; what this can catch is a
        // negative step, from a range such as -2 to 3.
        if (aRandomSelectedSteps[i] < 0 || aRandomSelectedSteps[i] >= iMaxStep) {
            QOR_CONTEXT()
                .print_current_val(aRandomSelectedSteps[i], "aRandomSelectedSteps[i]")
                .print_current_val(iMaxStep, "iMaxStep");
            AbortWithError("Invalid index");
        }
        steps[static_cast<size_t>(aRandomSelectedSteps[i])] = true;
    }
    return steps;
}
