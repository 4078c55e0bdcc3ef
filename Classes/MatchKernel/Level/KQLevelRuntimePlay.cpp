// Play: swaps, settling, hero mode, generation, targets, score, stars and difficulty.

#include <algorithm>
#include <string>

#include "Classes/Base/KQTypes.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelObjectSelector.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQOffboardManager.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategy.h"
#include "Classes/MatchKernel/Runtime/Items/KQItem.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Bounds the result of GetLevelDifficulty on both sides, so it stays within -50 to 50.
constexpr int32_t kMaxDifficulty = 50;
// Hero mode begins from this level id on.
constexpr int32_t kFirstHeroModeLevel = 5;

}  // namespace

// A level that started without a move count is not out of moves even at 0 left. The test is for
// exactly 0, so the count must not be allowed to pass below it.
bool KQLevelRuntime::IsOutOfMove() const {
    return m_iCurMoveLeft == 0 && m_iInitMoveCount > 0;
}

bool KQLevelRuntime::IsTargetFinished() const {
    return IsAllCollectTargetsFinished();
}

// The board controller decides whether the swap counts, and this method keeps the move bookkeeping
// around it. A refused swap costs nothing: the counters, the selectors and the off-board manager
// change only after an accepted one, and only outside time mode.
int32_t KQLevelRuntime::SwitchCell(const KQCELLINDEX& a, const KQCELLINDEX& b) {
    if (!m_pCellMapController) {
        QorLog(2, "%s:%d, %s", "SwitchCell", __LINE__, "The level has no board controller");
        return KQCellMapController::kSwitchRefused;
    }
    const bool timeMode = GetGameMode() == KQLEVEL_MODE_TIME;
    // Without a move left a swap would count below 0 and break the end test: it is refused
    // before the board changes.
    if (!timeMode && m_iInitMoveCount > 0 && m_iCurMoveLeft < 1) {
        QOR_CONTEXT().print_current_val(m_iCurMoveLeft, "m_iCurMoveLeft");
        WarnWithMessage("Current move must be over 0");
        return KQCellMapController::kSwitchRefused;
    }
    const int32_t result = m_pCellMapController->SwitchCell(a, b);
    // In time mode even an accepted swap ends here, so neither the step number nor the used moves
    // advance.
    if (timeMode || result != KQCellMapController::kSwitchAccepted) {
        return result;
    }
    // With an initial count of 0 the moves left stay as they are, while the step and the used
    // moves below still go up.
    if (m_iInitMoveCount > 0) {
        --m_iCurMoveLeft;
    }
    SetCurStep(GetCurStep() + 1);
    ++m_iCurMoveUsed;
    // The selector's step is the initial count less the moves left: 20 at the start and 17 left
    // give step 3. It follows the moves left and not m_iCurMoveUsed, so changing the moves left
    // also shifts the step.
    m_rangeSelector->SetStep(m_iInitMoveCount - m_iCurMoveLeft);
    m_probSelector->Reset();
    if (m_pOffboardManager) {
        m_pOffboardManager->OnNewMove(m_pCellMap);
    }
    return result;
}

// The second argument turns false once hero mode holds. IsInHeroMode can itself switch the mode
// on, so this call may be the one that starts it, before the board settles.
std::shared_ptr<KQCellMapStablizeStep> KQLevelRuntime::Stablize() {
    if (!m_pCellMapController) {
        QorLog(2, "%s:%d, %s", "Stablize", __LINE__, "The level has no board controller");
        return nullptr;
    }
    return m_pCellMapController->Stablize(true, !IsInHeroMode());
}

// Gives null outside hero mode as well as without a board, so a null step alone does not tell the
// two apart.
std::shared_ptr<KQCellMapStablizeStep> KQLevelRuntime::GenerateStepInHeroMode() {
    if (!IsInHeroMode() || !m_pCellMapController) {
        return nullptr;
    }
    return m_pCellMapController->MakeHeroModeStep();
}

KQOBJECTS_SCORE_MODIFIED KQLevelRuntime::UpdateScoreModifyInHeroMode() {
    if (!IsInHeroMode() || !m_pCellMapController) {
        return {};
    }
    return m_pCellMapController->PlusRandomTargetObjects(5, 1, 2);
}

std::shared_ptr<KQCellMapStablizeStep> KQLevelRuntime::GenerateExtraStep(bool isMove) {
    return m_pOffboardManager ? m_pOffboardManager->GenerateExtraStep(isMove) : nullptr;
}

KQOBJECTS_WITH_POS KQLevelRuntime::Shuffle() {
    if (!m_pCellMapController) {
        QorLog(2, "%s:%d, %s", "Shuffle", __LINE__, "The level has no board controller");
        return {};
    }
    return m_pCellMapController->Shuffle();
}

// Builds the full list and hands out its first move, or a default-made move when the board is
// absent or has none. Where only yes or no matters, IsPossibleMoveExist avoids building the list.
KQOBJECT_POSSIBLEMOVE KQLevelRuntime::FindOnePossibleMove(bool excludeGroveWrappables) {
    if (!m_pCellMap) {
        return {};
    }
    KQPossibleMoveList moves = m_pCellMap->FindAllPossibleMove(excludeGroveWrappables);
    // The list is local and about to be dropped, so its first element is moved out and not copied.
    return moves.empty() ? KQOBJECT_POSSIBLEMOVE() : std::move(moves.front());
}

bool KQLevelRuntime::IsPossibleMoveExist(bool excludeGroveWrappables) {
    // Every move FindAllPossibleMove gives has its moving object and the objects it lines up;
    // the board answers whether there is one without building them.
    return m_pCellMap && m_pCellMap->HasPossibleMove(excludeGroveWrappables);
}

// A new chooser is made for each call and dropped afterwards. It is given shared ownership of this
// level, and Init comes before the move is asked for. A strategy that Create does not know ends in
// an abort, not in an empty move.
KQOBJECT_POSSIBLEMOVE KQLevelRuntime::FindNextPossibleMove(KQERASE_STRATEGY strategy) {
    const std::unique_ptr<KQEraseStrategy> chooser =
        KQEraseStrategy::Create(SharedThis(), strategy);
    if (!chooser) {
        QOR_CONTEXT().print_current_val(strategy, "iStrategy");
        AbortWithError("Invalid strategy");
    }
    chooser->Init();
    return chooser->GetNextMove();
}

// Not const because IsInHeroMode may switch the mode on while answering.
bool KQLevelRuntime::CanCalculatorMove() {
    return !IsFailed() && !IsInHeroMode() && !IsOutOfMove();
}

// More than a query: the first call that finds the targets finished, the game still running and
// the level id at least kFirstHeroModeLevel sets m_bIsHeroMode. From then on the flag answers at
// once, even after the game has ended. Boss and climber levels do not enter the mode here.
bool KQLevelRuntime::IsInHeroMode() {
    if (m_bIsHeroMode) {
        return true;
    }
    const int32_t gameType = GetGameType();
    if (gameType == KQLEVEL_TYPE_BOSS || gameType == KQLEVEL_TYPE_CLIMBER ||
        GetLevelId() < kFirstHeroModeLevel || !IsAllCollectTargetsFinished() || IsGameEnded()) {
        return false;
    }
    m_bIsHeroMode = true;
    // Keeps the moves left at the moment of winning: finishing with 7 left stores 7, and moves
    // spent later do not change it. A value already set is kept.
    if (m_nWinMoves == 0) {
        m_nWinMoves = m_iCurMoveLeft;
    }
    return true;
}

// Tries three sources in turn: the column's prepared queue, then the range selector, then the
// probability selector. The first one that has an answer for this step decides the object.
std::shared_ptr<KQObject> KQLevelRuntime::GenerateNewObject(int32_t column) {
    if (!m_aInitialGenObjs.empty()) {
        // The queues are looked up by column, so their number has to agree with the size of the
        // cell map before any is used.
        QOR_REQUIRE(static_cast<int32_t>(m_aInitialGenObjs.size()) ==
                        m_kLevelData.m_CellMapData.GetCellMapSize(),
                    "Initial gen object should be the same size of cellmap");
        // A column outside the queues is no error: it goes on to the selectors below.
        if (column >= 0 && column < static_cast<int32_t>(m_aInitialGenObjs.size())) {
            std::deque<KQINITIAL_GEN_OBJECT>& queue =
                m_aInitialGenObjs[static_cast<size_t>(column)];
            if (!queue.empty()) {
                const KQINITIAL_GEN_OBJECT next = queue.front();
                // The entry is taken off before its type is looked at, so a random entry uses up
                // its turn and falls through to the selectors. With a queue of random and then
                // sun, the first call picks by selector and the second gives the sun.
                queue.pop_front();
                if (next.iType != KQOBJECT_TYPE_RANDOM) {
                    std::shared_ptr<KQObject> object = KQObject::CreateObject(next.iType);
                    // A failed creation returns null from here and does not fall back on the
                    // selectors.
                    if (object) {
                        object->SetIsAngry(next.bIsAngry);
                    }
                    return object;
                }
            }
        }
    }
    // The range selector takes part only until the first play-on. From then on the objects that no
    // queue prepares come from the probability selector alone.
    if (m_nPlayOnTimes < 1 && m_rangeSelector->CanGenerateInThisStep()) {
        return CreateObject(m_rangeSelector->GenerateInThisStep());
    }
    // One draw gives both the type and the angry flag, so the two must be applied together to the
    // same object.
    const PROB_ENTRY3 pick = m_probSelector->RandSelectType();
    std::shared_ptr<KQObject> object = CreateObject(pick.iType);
    if (object) {
        object->SetIsAngry(pick.bIsAngry);
    }
    return object;
}

std::vector<KQOBJECT_TYPE> KQLevelRuntime::GetGenerateClimberTypes() {
    return m_kLevelData.GetGenerateClimberTypes(m_rangeSelector->CanGenerateClimberInThisStep());
}

std::vector<KQOBJECT_TYPE> KQLevelRuntime::GetValidClimberTypes() const {
    return m_kLevelData.m_ClimberData.GetValidClimberTypes();
}

// Adds the off-board registration to the base class's creation. A null from the base passes
// through, because RegisterOffboardObject accepts it.
std::shared_ptr<KQObject> KQLevelRuntime::CreateObject(KQOBJECT_TYPE type) {
    std::shared_ptr<KQObject> object = KQLevelRuntimeBase::CreateObject(type);
    RegisterOffboardObject(object);
    return object;
}

std::shared_ptr<KQObject> KQLevelRuntime::RestoreObject(const Json::Value& json) {
    std::shared_ptr<KQObject> object = KQLevelRuntimeBase::RestoreObject(json);
    RegisterOffboardObject(object);
    return object;
}

// Shared by creation and restoring, so both kinds of object reach the manager. An object without
// an off-board side is the ordinary case and returns silently; only a missing manager is logged.
void KQLevelRuntime::RegisterOffboardObject(const std::shared_ptr<KQObject>& object) {
    const std::shared_ptr<IOffboardObject> offboard =
        object ? object->GetAsOffboardObject() : nullptr;
    if (!offboard) {
        return;
    }
    if (!m_pOffboardManager) {
        QorLog(2, "%s:%d, %s", "CreateObject", __LINE__,
               "No offboard manager for an off-board object");
        return;
    }
    m_pOffboardManager->RegisterObject(offboard);
}

// True if at least one target took the object. Null and angry objects are refused before any
// target sees them.
bool KQLevelRuntime::FeedObjectToTarget(const std::shared_ptr<KQObject>& object) {
    if (!object || object->IsAngry()) {
        return false;
    }
    bool taken = false;
    for (const std::shared_ptr<KQTarget>& target : m_aCollectTargets) {
        // The call stands left of the "or" on purpose: the other way round, the first target to
        // accept would keep the later ones from being fed.
        taken = target->FeedTarget(object) || taken;
    }
    return taken;
}

// All or nothing: one angry object keeps the whole set from the targets. True means that the set
// was offered, not that a target took something, so an empty set also gives true. The set must
// hold no null, since each object is asked directly.
bool KQLevelRuntime::FeedObjectCombToTarget(const KQObjectSet& objects) {
    if (std::any_of(objects.begin(), objects.end(),
                    [](const std::shared_ptr<KQObject>& object) { return object->IsAngry(); })) {
        return false;
    }
    for (const std::shared_ptr<KQObject>& object : objects) {
        FeedObjectToTarget(object);
    }
    return true;
}

// Turns n into damage on the first target only, and only in a boss level whose first target is a
// boss. Every other case returns false without effect.
bool KQLevelRuntime::FeedPlusToTarget(int32_t n) {
    if (GetGameType() != KQLEVEL_TYPE_BOSS || m_aCollectTargets.empty()) {
        return false;
    }
    const std::shared_ptr<KQKillBossTarget> boss = m_aCollectTargets.front()->GetAsKillBossTarget();
    if (!boss) {
        return false;
    }
    boss->AddDamage(n);
    return true;
}

bool KQLevelRuntime::IsObjectTypeTarget(KQOBJECT_TYPE type, bool climber) const {
    return std::any_of(m_aCollectTargets.begin(), m_aCollectTargets.end(),
                       [&](const std::shared_ptr<KQTarget>& target) {
                           return target->IsObjectTarget(type, climber);
                       });
}

// Answers for types that count through another one: an egg matters when the final egg is a target,
// a barrel when water is. It does not look at whether the type itself is a target;
// IsObjectTypeTarget answers that.
bool KQLevelRuntime::IsIndirectTarget(KQOBJECT_TYPE type) const {
    switch (type) {
        case KQOBJECT_TYPE_EGG:
        case KQOBJECT_TYPE_TORTOISE:
            return IsObjectTypeTarget(KQOBJECT_TYPE_EGG_FINAL, false);
        case KQOBJECT_TYPE_HOLE:
        case KQOBJECT_TYPE_MOLE:
            return IsObjectTypeTarget(KQOBJECT_TYPE_DIAMOND_TARGET, false);
        case KQOBJECT_TYPE_BARREL:
            return IsObjectTypeTarget(KQOBJECT_TYPE_WATER, false);
        case KQOBJECT_TYPE_BIRD_EGG:
        case KQOBJECT_TYPE_BIRD_EGG_1:
            return IsObjectTypeTarget(KQOBJECT_TYPE_BIRD_EGG_FINAL, false);
        default:
            return false;
    }
}

// An empty target list counts as finished, because all_of is true for no elements.
// IsTargetFinished and the entry into hero mode follow this answer.
bool KQLevelRuntime::IsAllCollectTargetsFinished() const {
    return std::all_of(
        m_aCollectTargets.begin(), m_aCollectTargets.end(),
        [](const std::shared_ptr<KQTarget>& target) { return target->IsTargetFinished(); });
}

int32_t KQLevelRuntime::GetTotalTargetCollected() const {
    int32_t collected = 0;
    for (const std::shared_ptr<KQTarget>& target : m_aCollectTargets) {
        collected += target->GetTargetCollected();
    }
    return collected;
}

// The share of one collected object in the one-star count: with 40 needed, each is worth 0.025. A
// count of 0 gives 0 and avoids the division.
float KQLevelRuntime::GetUnitTargetValue() const {
    return m_i1StarCollectTargetCount > 0 ? 1.0f / static_cast<float>(m_i1StarCollectTargetCount)
                                          : 0.0f;
}

// Not capped at 1: with 40 needed, 10 collected give 0.25 and 50 give 1.25.
float KQLevelRuntime::GetTotalTargetValue() const {
    return static_cast<float>(GetTotalTargetCollected()) * GetUnitTargetValue();
}

int32_t KQLevelRuntime::GetTotalTargetPercentageValue() const {
    const int32_t total = m_i1StarCollectTargetCount;
    if (total <= 0) {
        return 0;
    }
    // Held in 64 bits so that the multiplication by 100 further down cannot overflow.
    const int64_t collected = GetTotalTargetCollected();
    if (GetGameType() == KQLEVEL_TYPE_BOSS && collected >= total) {
        // A finished boss level scores above 100 by the share of moves or time left.
        if (GetGameMode() == KQLEVEL_MODE_TIME) {
            const float seconds = GetTotalSeconds();
            // With 15 of 60 seconds left the result is 125. Without a total time it stays at 100,
            // which avoids a division by zero.
            return seconds > 0 ? static_cast<int32_t>(m_fTimeLeft * 100 / seconds + 100) : 100;
        }
        // Measured against the level data's move count, not m_iInitMoveCount. Multiplying before
        // dividing keeps the fraction: 6 left of 24 give 25, so 125.
        const int32_t moves = m_kLevelData.m_iInitMoveCount;
        return moves > 0 ? m_iCurMoveLeft * 100 / moves + 100 : 100;
    }
    // Rounds down and may pass 100: 7 of 30 give 23, and 45 of 30 give 150.
    return static_cast<int32_t>(collected * 100 / total);
}

int32_t KQLevelRuntime::GetTotalScore() const {
    return GetTotalTargetPercentageValue() * 1000;
}

// The star limits are percentages and are tried from the highest down, which relies on them
// ascending. With limits of 60, 80 and 100, a value of 85 gives 2 stars and 59 gives none.
int32_t KQLevelRuntime::GetCurrentStar() const {
    const int32_t percentage = GetTotalTargetPercentageValue();
    const int32_t* stars = m_kLevelData.m_aStars;
    if (percentage >= stars[2]) {
        return 3;
    }
    if (percentage >= stars[1]) {
        return 2;
    }
    return percentage < stars[0] ? 0 : 1;
}

std::vector<int32_t> KQLevelRuntime::GetScoreValueArray() const {
    const int32_t* stars = m_kLevelData.m_aStars;
    // The fourth value lies a fifth above the three-star limit, with the fraction cut off: a limit
    // of 104 gives 124.
    return {stars[0], stars[1], stars[2], static_cast<int32_t>(stars[2] * 1.2)};
}

void KQLevelRuntime::Update(float seconds) {
    if (GetGameMode() == KQLEVEL_MODE_TIME) {
        // Stops at 0, so a long frame cannot make the time negative: 0.3 seconds left less 0.5
        // gives 0.
        m_fTimeLeft = std::max(0.0f, m_fTimeLeft - seconds);
    }
}

// Stores the level only on a real change, so setting the same number again costs no write.
void KQLevelRuntime::SetLeftMoves(int32_t n) {
    if (n == m_iCurMoveLeft) {
        return;
    }
    m_iCurMoveLeft = n;
    StoreLevel();
}

int32_t KQLevelRuntime::GetLevelDifficulty() const {
    if (!m_bEnableDifficulty) {
        return 0;
    }
    // After a play-on the level entry's own value replaces m_iDifficulty, or 0 if there is no
    // entry. A value of 70 then comes out as 50.
    const int32_t difficulty = m_nPlayOnTimes < 1 ? m_iDifficulty
                               : m_pLevelEntry    ? m_pLevelEntry->m_iDiffPlusFiveMoves
                                                  : 0;
    return std::clamp(difficulty, -kMaxDifficulty, kMaxDifficulty);
}

// Aborts on a level that is not a boss level. The fight level is kept here and also passed to
// every kill-boss target, so that both agree; other targets are skipped.
bool KQLevelRuntime::SetBossFightLevel(KQBOSS_FIGHT_LEVEL level) {
    if (GetLevelData().GetLevelType() != KQLEVEL_TYPE_BOSS) {
        QOR_CONTEXT().print_current_val(GetLevelData().GetLevelType(),
                                        "GetLevelData().GetLevelType()");
        AbortWithError("Must be boss level!");
    }
    m_iBossFightLv = level;
    for (const std::shared_ptr<KQTarget>& target : m_aCollectTargets) {
        if (const std::shared_ptr<KQKillBossTarget> boss = target->GetAsKillBossTarget()) {
            boss->SetBossFightLevel(level);
        }
    }
    return true;
}

std::vector<std::shared_ptr<KQItem>> KQLevelRuntime::GetItems() const {
    std::vector<std::shared_ptr<KQItem>> items;
    items.reserve(m_mapItems.size());
    for (const auto& entry : m_mapItems) {
        items.push_back(entry.second);
    }
    return items;
}

std::shared_ptr<KQItem> KQLevelRuntime::GetItemByType(KQITEM_TYPES type) const {
    const auto found = m_mapItems.find(type);
    return found != m_mapItems.end() ? found->second : nullptr;
}

// The part index counts from 0, so 2 is the third and last part.
bool KQLevelRuntime::IsLastObstacleLevel() const {
    return IsObstacleLevel() && GetObstacleLevelIndex() == 2;
}

std::string KQLevelRuntime::GetLevelShowIDStr() const {
    if (IsObstacleLevel()) {
        // The localized format holds two "%d": the show id, then the part number.
        std::string text = STR("Block %d-%d");
        const int32_t numbers[] = {m_pLevelEntry ? m_pLevelEntry->m_iShowId : 0,
                                   GetObstacleLevelIndex() + 1};
        // Each pass replaces the first "%d" still present, so the order of the numbers decides
        // their places. Show id 12 and part index 1 give "Block 12-2" from the untranslated text.
        // A translation with fewer placeholders just drops the number that finds none.
        for (const int32_t number : numbers) {
            const std::size_t at = text.find("%d");
            if (at != std::string::npos) {
                text.replace(at, 2, std::to_string(number));
            }
        }
        return text;
    }
    return m_pLevelLogic ? m_pLevelLogic->GetLevelShowIdDescription(GetLevelId()) : std::string();
}

// Empty when the level names no image, so that a bare folder path is never returned.
std::string KQLevelRuntime::GetLevelBgImage() const {
    if (!m_pLevelEntry || m_pLevelEntry->m_strBackgroundImage.empty()) {
        return "";
    }
    return "background/" + m_pLevelEntry->m_strBackgroundImage;
}

// A type outside the list counts as not used; the range test must come before the lookup.
bool KQLevelRuntime::IsBoosterUsed(KQBOOST_ITEM_TYPES type) const {
    return type >= 0 && type < static_cast<int32_t>(m_aBoosterUsed.size()) &&
           m_aBoosterUsed[static_cast<size_t>(type)];
}
