// The end of a game, its result and what it writes into the player's progress, and the
// analytics records of a level.

#include "KQLevelRuntime.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "Classes/Base/KQTypes.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Level/KQLevelArchiver.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelAnalyticsEvents.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQRecordPnInformationManager.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Social/KQSocialGameData.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

// The first level whose end is reported to the analytics level-end event.
constexpr int32_t kFirstReportedLevel = 100;
// One letter per collect target's object type in the "result" parameter.
constexpr char kResultLetters[] = "*HMXLQTAWWWSB";
// Object types past the letter table.
constexpr char kUnknownResultLetter = '?';

// "2", "1", "-1" or "-2": how far the count is above or below the total, in thirds of it.
const char* ResultGrade(const COLLECT_TARGET_INFO& target) {
    const int32_t diff = target.iCurCount - target.iTotalCount;
    // Integer division sets the band. With a total of 10 a third is 3, so a count of 13 gives "2",
    // 10 gives "1", 8 gives "-1" and 7 gives "-2". Below a total of 3 the third is 0: reaching the
    // total already gives "2" and falling short at all gives "-2".
    const int32_t third = target.iTotalCount / 3;
    if (diff >= third) {
        return "2";
    }
    if (diff >= 0) {
        return "1";
    }
    return diff > -third ? "-1" : "-2";
}

std::string ResultParameter(const std::vector<COLLECT_TARGET_INFO>& targets) {
    std::string result;
    for (const COLLECT_TARGET_INFO& target : targets) {
        // sizeof also counts the terminating zero, hence the minus 1: types 0 to 12 have a letter.
        // Type 1 at exactly its total of 10 adds "H1", and a type outside the table adds "?" with
        // its grade.
        const bool known = target.iCollectType >= 0 &&
                           target.iCollectType < static_cast<int32_t>(sizeof kResultLetters - 1);
        result += known ? kResultLetters[target.iCollectType] : kUnknownResultLetter;
        result += ResultGrade(target);
    }
    return result;
}

// The position in the text is the index in the array, so all five are written: with only the first
// and third set the result is "_1_0_1_0_0".
std::string FlagsParameter(const std::array<bool, 5>& flags) {
    std::string text;
    for (bool flag : flags) {
        text += flag ? "_1" : "_0";
    }
    return text;
}

}  // namespace

bool KQLevelRuntime::IsMoveOrTimeUsedUp() const {
    if (GetGameMode() == KQLEVEL_MODE_TIME) {
        // Exactly 0 means used up, while a negative budget is an error and goes to AbortWithError
        // after its value is printed. TryParse refuses archives with negative moves or time, which
        // keeps a restored level within this range.
        if (m_fTimeLeft < 0) {
            QOR_CONTEXT().print_current_val(m_fTimeLeft, "m_fTimeLeft");
            AbortWithError("Invalid move time left");
        }
        return m_fTimeLeft <= 0;
    }
    if (m_iCurMoveLeft < 0) {
        QOR_CONTEXT().print_current_val(m_iCurMoveLeft, "m_iCurMoveLeft");
        AbortWithError("Invalid move count");
    }
    return IsOutOfMove();
}

bool KQLevelRuntime::IsGameEnded() {
    if (m_bShuffleFailed || IsSettleFailed()) {
        return true;
    }
    // A boss level ends as soon as its targets are finished. Other levels go on after that until
    // the moves or time are used up, or a climber, shuffle or settle failure stops them.
    if (GetGameType() == KQLEVEL_TYPE_BOSS) {
        return IsTargetFinished() || IsMoveOrTimeUsedUp();
    }
    return IsMoveOrTimeUsedUp() || m_bClimberFailed;
}

bool KQLevelRuntime::IsFailed() const {
    // Unfinished targets alone are no failure: they count only once the moves are out. The other
    // three causes fail the level whatever its targets say.
    return (!IsTargetFinished() && IsOutOfMove()) || m_bClimberFailed || m_bShuffleFailed ||
           IsSettleFailed();
}

std::string KQLevelRuntime::GetFailedReason() const {
    // The first matching cause is the one reported, so a climber failure hides a shuffle or settle
    // failure that is set as well.
    if (m_bClimberFailed) {
        return "ClimberFail";
    }
    if (m_bShuffleFailed) {
        return "ShuffleFail";
    }
    if (IsSettleFailed()) {
        return "SettleFail";
    }
    // The moves come from the stored result, not from the running count, so this answer fits the
    // game that EndGame last recorded: 4 moves left there reads as "Quit", 0 as "OutOfMove".
    return m_lvResult.iLeftMoves > 0 ? "Quit" : "OutOfMove";
}

bool KQLevelRuntime::CanAskForHelp() const {
    if (!m_pUserData) {
        return false;
    }
    // The success flag is that of the stored result, while IsFailed looks at the live state; both
    // have to agree that the level is lost.
    return m_pUserData->HasSocialUserId() && m_pUserData->IsCurrentLevel(GetLevelId()) &&
           !IsObstacleLevel() && !IsBalloonEventLevel() && !IsWeekEventLevel() &&
           !m_lvResult.bIsSucceed && IsFailed();
}

std::vector<COLLECT_TARGET_INFO> KQLevelRuntime::GetCollectTargets() const {
    std::vector<COLLECT_TARGET_INFO> summaries;
    for (const std::shared_ptr<KQTarget>& target : m_aCollectTargets) {
        const std::shared_ptr<KQCollectTarget> collect = target->GetAsCollectTarget();
        // Targets of another kind, such as the boss target, have no collect form and are left out
        // of the summaries.
        if (!collect) {
            continue;
        }
        COLLECT_TARGET_INFO summary;
        summary.iCollectType = collect->GetObjectType();
        summary.iCurCount = collect->GetTargetCollected();
        summary.iTotalCount = collect->GetTotalCount();
        summary.bIsClimber = collect->IsClimber();
        summaries.push_back(summary);
    }
    std::stable_sort(summaries.begin(), summaries.end(), [](const auto& a, const auto& b) {
        // The unsigned comparison puts negative types last: 3, -1, 1 becomes 1, 3, -1. The sort is
        // stable, so targets of the same type keep their order in m_aCollectTargets.
        return static_cast<uint32_t>(a.iCollectType) < static_cast<uint32_t>(b.iCollectType);
    });
    return summaries;
}

KQLEVEL_RESULT KQLevelRuntime::CreateLevelResult() {
    KQLEVEL_RESULT result;
    result.aTargetsInfo = GetCollectTargets();
    result.iLevelMode = GetGameMode();
    result.iLevelType = GetGameType();
    result.iLeftMoves = m_iCurMoveLeft;
    // The cast drops the fraction: 12.9 seconds left are stored as 12.
    result.iLeftSeconds = static_cast<int32_t>(m_fTimeLeft);
    result.iStar = GetCurrentStar();
    // A level whose board never came to rest is lost, whatever its targets reached.
    if (GetGameType() == KQLEVEL_TYPE_CLIMBER || IsSettleFailed()) {
        result.bIsSucceed = false;
    } else if (GetGameType() == KQLEVEL_TYPE_BOSS) {
        // Finished targets are enough here, because they also end a boss game in IsGameEnded.
        result.bIsSucceed = result.CheckTargetFinished();
    } else {
        // Finished targets with moves or time still to play are not yet a success; the game has to
        // be over too. The check runs on the result itself, so its targets must be filled in
        // before this point.
        result.bIsSucceed = result.CheckTargetFinished() && IsGameEnded();
    }
    result.iTotalTargetValue = GetTotalTargetPercentageValue();
    result.iScore = GetTotalScore();
    result.aScoreValue = GetScoreValueArray();
    return result;
}

bool KQLevelRuntime::EndGame(bool update) {
    m_bInGame = false;
    if (m_pLevelArchiver) {
        // An ended game must not be resumed, so its archive is cleared even when the caller asks
        // for no update.
        m_pLevelArchiver->Clear();
    }
    // The later steps, from the progress update to the analytics, read m_lvResult, so it is
    // replaced before any of them runs.
    m_lvResult = CreateLevelResult();
    const bool success = m_lvResult.bIsSucceed;
    if (!update) {
        return success;
    }
    // Taken before the progress update, because a win there moves the current level on. After
    // winning level 30 as the current one, IsCurrentLevel(30) would be false and RecordLevelEnd
    // would skip its tracking.
    const bool wasCurrentLevel = m_pUserData && m_pUserData->IsCurrentLevel(GetLevelId());
    if (!m_pLevelEntry->m_bIsWeekEvent && success) {
        QOR_REQUIRE(m_lvResult.CheckTargetFinished(), "Level result is succeed!");
        if (m_pUserData) {
            // The life for a win does not depend on m_bUpdateUserData, which is tested only
            // afterwards. Week event levels give none.
            m_pUserData->IncreaseLife(1);
        }
    }
    // With the flag off, neither progress nor analytics are written. The steps below use
    // m_pUserData directly, so the flag may be on only when there is user data.
    if (!m_bUpdateUserData) {
        return success;
    }
    // The server is contacted only when the update reports a change, and after it, so that the
    // record sent already holds this game.
    if (UpdateResultToUserData(success)) {
        SyncUserDataToServer();
    }
    if (GetLevelId() >= kFirstReportedLevel) {
        LogLevelEndEvent(wasCurrentLevel);
    }
    LogLifeExhaustedEvent(success);
    RecordLevelEnd(success, wasCurrentLevel);
    LogEndLevelBIEvent();
    if (const std::shared_ptr<KQPebbleLuaHelper> pricing = KQPebbleLuaHelper::GetInstance()) {
        pricing->LogGameEnd();
    }
    return success;
}

bool KQLevelRuntime::UpdateResultToUserData(bool success) {
    const int32_t levelId = GetLevelId();
    if (!success) {
        m_pUserData->AddLevelFailed(levelId);
        // A loss always changes the record, since the failure has just been added.
        return true;
    }
    const KQUserDataBase::LEVEL_DATA* record = m_pUserData->GetLevelData(levelId);
    // Compared before UpdateLevelData, which may overwrite the score that record points to. The
    // high score is measured against iTotalTargetValue, not iScore: a stored 800 beaten by 950 is
    // a change, while a replay reaching 700 is not, unless the level is still the current one.
    bool changed = !record || record->m_iHighScore < m_lvResult.iTotalTargetValue;
    m_pUserData->UpdateLevelData(levelId, m_lvResult.iTotalTargetValue,
                                 static_cast<KQLEVEL_STAR_LEVEL>(m_lvResult.iStar),
                                 m_lvResult.aFruitGotByStar);
    if (m_pUserData->IsCurrentLevel(levelId)) {
        AdvanceCurrentLevel();
        changed = true;
    }
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (const auto social = runtime ? runtime->GetSocialGameData() : nullptr) {
        social->UpdatePlayerFBScore(m_pUserData);
    }
    return changed;
}

bool KQLevelRuntime::SyncUserDataToServer() {
    if (const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        runtime->SendUserRecordToServer(false);
    }
    return true;
}

bool KQLevelRuntime::AdvanceCurrentLevel() {
    if (!m_pLevelLogic) {
        QorLog(2, "can not advance current level when level logic is not valid!");
        return false;
    }
    const int32_t current = m_pUserData->GetCurrentLevel();
    const int32_t next = current + 1;
    const LEVEL_WORLD_TABLE_ENTRY* nextRow = m_pLevelLogic->GetLevelWorldEntry(next);
    // A next level without a row in the world table counts as no obstacle, and the current level
    // still moves on to it.
    const bool nextIsObstacle = nextRow && nextRow->m_iLevelType == KQLEVEL_TYPE_OBSTACLE;
    const LEVEL_TABLE_ENTRY* currentRow = m_pLevelLogic->GetLevelEntry(current);
    // The reward belongs to the level being left, so its own row is looked at rather than the next
    // one.
    if (currentRow && currentRow->m_iLevelType == KQLEVEL_TYPE_BONUS &&
        currentRow->m_iRewardId > 0) {
        m_bShowBonusLevelReward = true;
    }
    m_pUserData->SetCurrentLevel(next, nextIsObstacle);
    if (KQVersionConfig::Config().m_bPushNotificationEnabled) {
        KQRecordPnInformationManager::getInstance()->setPnUserValueCurrentLevel(true);
    }
    return true;
}

std::string KQLevelRuntime::GetBILevelName() const {
    return std::to_string(GetLevelId());
}

std::string KQLevelRuntime::GetCurrentFlurryLevelID() const {
    // Level 30 gives "level_result_30". RecordLevelEnd passes the same text to RecordMATEvent, so
    // a change here reaches both.
    return "level_result_" + std::to_string(GetLevelId());
}

KQLevelItemUseInfo KQLevelRuntime::GetLevelItemUseInfo() const {
    KQLevelItemUseInfo info;
    info.m_iClampUsedNum = GetItemUsed(KQITEM_ERASE_CELL);
    info.m_iLineUsedNum = GetItemUsed(KQITEM_ERASE_ROW);
    info.m_iTypeUsedNum = GetItemUsed(KQITEM_ERASE_TYPE);
    info.m_iPlusUsedNum = GetItemUsed(KQITEM_PLUS_OBJECT);
    info.m_iCleanUsedNum = GetItemUsed(KQITEM_MAKE_HAPPY);
    // Either of the two move boosters sets this single flag.
    info.m_bIs5MovesPreUsed =
        m_aBoosterUsed[KQBOOST_ITEM_PLUS5_MOVES] || m_aBoosterUsed[KQBOOST_ITEM_PLUS2_MOVES];
    info.m_bIsClampPreUsed = m_bBuyPreClamp;
    info.m_bIsBoomPreUsed = m_aBoosterUsed[KQBOOST_ITEM_BOOMS];
    info.m_bIsFruitPreUsed =
        m_pLevelEntry && m_pLevelEntry->m_iLevelType == KQLEVEL_TYPE_BOSS && m_iBossFightLv != 0;
    return info;
}

void KQLevelRuntime::LogEventAfter5Move(bool bought, int32_t price) {
    KQAfter5MoveEvent event;
    event.m_strLevelName = GetBILevelName();
    event.m_iGemsAmount = m_pUserData ? m_pUserData->GetCrystalCount() : 0;
    event.m_bIsPaidPlayer = IsPaidPlayer();
    event.m_bIs5MovesPurchased = bought;
    event.m_i5MovesPrice = price;
    event.m_i5MovesPurchasedSum = m_nBuyFiveMoveTimes;
    if (m_pLevelEntry && m_pLevelEntry->m_iLevelType == KQLEVEL_TYPE_BOSS) {
        for (const std::shared_ptr<KQTarget>& target : m_aCollectTargets) {
            if (const auto boss = target->GetAsKillBossTarget()) {
                // The remainder is held at 0: 53 collected of 50 reports 0 instead of -3. Only the
                // first boss target is counted.
                event.m_kElementInfo.increaseElementCount(
                    "element_normal",
                    std::max(boss->GetTotalCount() - boss->GetTargetCollected(), 0));
                break;
            }
        }
    } else {
        for (const COLLECT_TARGET_INFO& target : GetCollectTargets()) {
            event.m_kElementInfo.increaseTargetRemaining(target.iCollectType, target.bIsClimber,
                                                         target.iCurCount, target.iTotalCount);
        }
    }
    event.m_kItemUseInfo = GetLevelItemUseInfo();
    KQGameNetwork::LogBIEvent(event);
}

bool KQLevelRuntime::IsPaidPlayer() const {
    std::shared_ptr<KQUserData> record = m_pUserData ? m_pUserData->GetAsUserData() : nullptr;
    // The game's own record stands in when the level has no user data or its data is not a
    // KQUserData. With neither, the player counts as not paid.
    if (!record) {
        const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
        record = runtime ? runtime->GetUserData() : nullptr;
    }
    return record && record->isPaid();
}

void KQLevelRuntime::LogLevelEndEvent(bool wasCurrentLevel) {
    const bool success = m_lvResult.bIsSucceed;
    std::map<std::string, std::string> parameters;
    parameters["star"] = success ? std::to_string(m_lvResult.iStar) : "0";
    parameters["result"] = ResultParameter(m_lvResult.aTargetsInfo);
    std::array<bool, 5> itemsUsed{};
    for (size_t i = 0; i < itemsUsed.size(); ++i) {
        itemsUsed[i] = GetItemUsed(static_cast<KQITEM_TYPES>(i)) > 0;
    }
    parameters["item"] = FlagsParameter(itemsUsed);
    parameters["boost"] = FlagsParameter(m_aBoosterUsed);
    parameters["playon"] = std::to_string(m_nPlayOnTimes);
    // The failure count is looked up only for a win on what was the current level when the game
    // ended; replays and losses send "-1".
    const KQUserDataBase::LEVEL_DATA* record =
        success && wasCurrentLevel ? m_pUserData->GetLevelData(GetLevelId()) : nullptr;
    parameters["failed"] = record ? std::to_string(record->m_iFailedTimes) : "-1";
    // A win move count set earlier is kept; only 0 is replaced by the moves left now.
    if (success && m_nWinMoves == 0) {
        m_nWinMoves = m_iCurMoveLeft;
    }
    parameters["left_move"] = success ? std::to_string(m_nWinMoves) : "-1";
    KQPlatformUtil::FlurryLogEvent(GetCurrentFlurryLevelID(), parameters);
}

void KQLevelRuntime::LogLifeExhaustedEvent(bool success) {
    std::map<std::string, std::string> parameters;
    // The map goes in empty and is filled by this call, whose result also decides whether the
    // event is sent.
    if (m_pUserData->RecordLifeExhaustedInfo(GetLevelId(), success, parameters)) {
        KQPlatformUtil::FlurryLogEvent("user_life_exhausted", parameters);
    }
}

void KQLevelRuntime::RecordLevelEnd(bool success, bool wasCurrentLevel) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (!runtime) {
        return;
    }
    const int32_t levelId = GetLevelId();
    runtime->RecordEndLevel(levelId, success);
    const bool attributed = levelId == 5 || levelId == 30 || levelId == 60;
    // Every end is recorded above, but tracking goes on only for these three levels, and only when
    // the level was still current as the game ended.
    if (!wasCurrentLevel || !attributed) {
        return;
    }
    const std::shared_ptr<KQSetting> setting = runtime->GetSetting();
    if (setting && setting->RecordMATEvent(GetCurrentFlurryLevelID())) {
        QorSDKUtil::getInstance()->TrackEventLevel(m_pUserData->GetSocialUserId(),
                                                   std::to_string(levelId));
    }
}

void KQLevelRuntime::LogEndLevelBIEvent() {
    KQEndLevelEvent event;
    event.m_strLevelName = GetBILevelName();
    event.m_iMovesInitial = m_iInitMoveCount;
    event.m_iMovesUsed = m_iCurMoveUsed;
    // The order decides the text: finished targets win over spent moves, and spent moves over a
    // failed climber.
    if (IsTargetFinished()) {
        event.m_strResult = "win";
    } else if (IsOutOfMove()) {
        event.m_strResult = "out_of_move";
    } else if (m_bClimberFailed) {
        event.m_strResult = "boom";
    } else {
        event.m_strResult = "quit";
    }
    // Each purchase followed one showing of the offer, and running out of moves adds a last one
    // that was not taken: 2 purchases and "out_of_move" give 3. The revive count below works the
    // same way with "boom".
    event.m_i5MovesShowTimes = m_nBuyFiveMoveTimes + (event.m_strResult == "out_of_move" ? 1 : 0);
    event.m_iReviveShowTimes = m_nSaveClimberTimes + (event.m_strResult == "boom" ? 1 : 0);
    event.m_bIsPaidPlayer = IsPaidPlayer();
    event.m_i5MovesPurchasedSum = m_nBuyFiveMoveTimes;
    event.m_kItemUseInfo = GetLevelItemUseInfo();
    KQGameNetwork::LogBIEvent(event);
}
