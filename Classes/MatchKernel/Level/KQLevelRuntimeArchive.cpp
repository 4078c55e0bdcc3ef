// The archive of an unfinished level: its JSON, the refusal of a damaged archive, storing
// and restoring through the level archiver.

#include "KQLevelRuntime.h"

#include <array>
#include <utility>

#include "Classes/MatchKernel/Level/KQLevelArchiver.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelCheck.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelObjectSelector.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQOffboardManager.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kIntKeys[] = {
    "m_iBossFightLv", "m_iInitMoveCount",    "m_iCurMoveUsed",      "m_iCurStep",
    "m_nPlayOnTimes", "m_nSaveClimberTimes", "m_nBuyFiveMoveTimes", "m_nWinMoves"};
constexpr const char* kBoolKeys[] = {"m_bIsHeroMode", "m_bBuyPreClamp", "m_bIsCurrentLevel",
                                     "m_bIsPurchaseInThisLevel"};

bool IsNullOr(const Json::Value& value, bool (Json::Value::*kind)() const) {
    return value.isNull() || (value.*kind)();
}

// Null, or an array whose first five elements are null or of the kind.
bool IsFiveOf(const Json::Value& value, bool (Json::Value::*kind)() const) {
    if (!value.isArray()) {
        return true;
    }
    for (Json::ArrayIndex i = 0; i < 5 && i < value.size(); ++i) {
        if (!IsNullOr(value[i], kind)) {
            return false;
        }
    }
    return true;
}

// A drop queue element: an array of {"type", "angry"} objects; anything else is an empty
// queue.
bool IsDropQueue(const Json::Value& queue) {
    if (!queue.isArray()) {
        return true;
    }
    for (const Json::Value& record : queue) {
        if (!record.isObject() || !IsNullOr(record["type"], &Json::Value::isInt) ||
            !IsNullOr(record["angry"], &Json::Value::isBool)) {
            return false;
        }
    }
    return true;
}

// Every queued type is one a level may queue (0 makes no object there: the level generates
// one instead), as the level check holds its levels to, so that no restored queue fails in
// play.
bool HasOnlyCreatableTypes(const Json::Value& queue) {
    if (!queue.isArray()) {
        return true;
    }
    for (const Json::Value& record : queue) {
        if (!KQLevelCheck::CanPlace(record["type"].asInt())) {
            return false;
        }
    }
    return true;
}

// What the stored result's own parse requires of it.
bool IsLevelResult(const Json::Value& result) {
    return result.isNull() ||
           (result.isObject() && result["aTargetsInfo"].isArray() &&
            result["aScoreValue"].isArray() && result["aFruitGotByStar"].isArray());
}

bool RefuseArchive(int line, const char* reason) {
    QorLog(2, "%s:%d, %s", "TryParse", line, reason);
    return false;
}

}  // namespace

Json::Value KQLevelRuntime::toJSON() const {
    Json::Value value(Json::objectValue);
    value["m_lvResult"] = m_lvResult.toJSON();
    value["m_iBossFightLv"] = m_iBossFightLv;
    Json::Value queues(Json::arrayValue);
    for (const std::deque<KQINITIAL_GEN_OBJECT>& queue : m_aInitialGenObjs) {
        Json::Value records(Json::arrayValue);
        for (const KQINITIAL_GEN_OBJECT& record : queue) {
            Json::Value entry(Json::objectValue);
            entry["type"] = record.iType;
            entry["angry"] = record.bIsAngry;
            records.append(entry);
        }
        queues.append(records);
    }
    value["m_aInitialGenObjs"] = queues;
    if (m_pOffboardManager) {
        value["m_pOffboardManager"] = m_pOffboardManager->toJSON();
    }
    if (m_pCellMap) {
        value["m_pCellMap"] = m_pCellMap->toJSON();
    }
    if (m_pCellMapController) {
        value["KQCellMapControllerPtr"] = m_pCellMapController->toJSON();
    }
    Json::Value targets(Json::arrayValue);
    for (const std::shared_ptr<KQTarget>& target : m_aCollectTargets) {
        targets.append(target->toJSON());
    }
    value["m_aCollectTargets"] = targets;
    value["m_i1StarCollectTargetCount"] = m_i1StarCollectTargetCount;
    value["m_rangeSelector"] = m_rangeSelector->toJSON();
    value["m_probSelector"] = m_probSelector->toJSON();
    value["m_iInitMoveCount"] = m_iInitMoveCount;
    value["m_iCurMoveLeft"] = m_iCurMoveLeft;
    value["m_iCurMoveUsed"] = m_iCurMoveUsed;
    value["m_fTimeLeft"] = m_fTimeLeft;
    value["m_bIsHeroMode"] = m_bIsHeroMode;
    value["m_iCurStep"] = GetCurStep();
    value["m_aProb"] = m_aProb.toJSON();
    Json::Value itemsUsed(Json::arrayValue);
    Json::Value boostersUsed(Json::arrayValue);
    for (size_t i = 0; i < m_aBoosterUsed.size(); ++i) {
        itemsUsed.append(GetItemUsed(static_cast<KQITEM_TYPES>(i)));
        boostersUsed.append(m_aBoosterUsed[i]);
    }
    value["m_aItemUsed"] = itemsUsed;
    value["m_aBoosterUsed"] = boostersUsed;
    value["m_bBuyPreClamp"] = m_bBuyPreClamp;
    value["m_nPlayOnTimes"] = m_nPlayOnTimes;
    value["m_nSaveClimberTimes"] = m_nSaveClimberTimes;
    value["m_nBuyFiveMoveTimes"] = m_nBuyFiveMoveTimes;
    value["m_nUseItemTimes"] = m_nUseItemTimes;
    value["m_nWinMoves"] = m_nWinMoves;
    value["m_bIsCurrentLevel"] = m_bIsCurrentLevel;
    value["m_bIsPurchaseInThisLevel"] = m_bIsPurchaseInThisLevel;
    value["m_bEnableDifficulty"] = m_bEnableDifficulty;
    return value;
}

void KQLevelRuntime::Parse(const Json::Value& value) {
    TryParse(value);
}

bool KQLevelRuntime::TryParse(const Json::Value& value) {
    if (value.isNull()) {
        return true;
    }
    // Everything that could stop the restore, or break the level later, is checked first.
    if (!value.isObject()) {
        return RefuseArchive(__LINE__, "a level archive must be an object");
    }
    if (!m_pCellMap || !m_pCellMapController) {
        return RefuseArchive(__LINE__, "a level archive needs the level's board");
    }
    if (!IsLevelResult(value["m_lvResult"])) {
        return RefuseArchive(__LINE__, "the archived level result is unreadable");
    }
    const Json::Value& queues = value["m_aInitialGenObjs"];
    if (!IsNullOr(queues, &Json::Value::isArray) ||
        (queues.size() != 0 &&
         queues.size() != static_cast<Json::ArrayIndex>(m_pCellMap->GetMapSize()))) {
        return RefuseArchive(__LINE__, "the archived drop queues do not fit the board");
    }
    for (const Json::Value& queue : queues) {
        if (!IsDropQueue(queue)) {
            return RefuseArchive(__LINE__, "an archived drop queue is unreadable");
        }
        if (!HasOnlyCreatableTypes(queue)) {
            return RefuseArchive(__LINE__, "an archived drop queue holds an unknown object type");
        }
    }
    if (!IsNullOr(value["m_pOffboardManager"], &Json::Value::isArray)) {
        return RefuseArchive(__LINE__, "the archived off-board objects must be an array");
    }
    const Json::Value& targetValues = value["m_aCollectTargets"];
    if (!IsNullOr(targetValues, &Json::Value::isArray)) {
        return RefuseArchive(__LINE__, "the archived targets must be an array");
    }
    std::vector<std::shared_ptr<KQTarget>> targets;
    for (const Json::Value& targetValue : targetValues) {
        std::shared_ptr<KQTarget> target =
            targetValue.isObject() ? KQTarget::Create(targetValue, SharedThis()) : nullptr;
        if (!target) {
            return RefuseArchive(__LINE__, "an archived target is unreadable");
        }
        targets.push_back(std::move(target));
    }
    const Json::Value& totalTarget = value["m_i1StarCollectTargetCount"];
    if (!totalTarget.isInt() || totalTarget.asInt() <= 0) {
        return RefuseArchive(__LINE__, "the archived total target count must be above 0");
    }
    for (const char* key : kIntKeys) {
        if (!IsNullOr(value[key], &Json::Value::isInt)) {
            return RefuseArchive(__LINE__, "an archived count is not an integer");
        }
    }
    for (const char* key : kBoolKeys) {
        if (!IsNullOr(value[key], &Json::Value::isBool)) {
            return RefuseArchive(__LINE__, "an archived flag is not a boolean");
        }
    }
    const Json::Value& movesLeft = value["m_iCurMoveLeft"];
    const Json::Value& timeLeft = value["m_fTimeLeft"];
    if (!IsNullOr(movesLeft, &Json::Value::isInt) || movesLeft.asInt() < 0 ||
        !IsNullOr(timeLeft, &Json::Value::isNumeric) || timeLeft.asFloat() < 0) {
        return RefuseArchive(__LINE__, "the archived moves or time left are not a budget");
    }
    if (!IsFiveOf(value["m_aItemUsed"], &Json::Value::isInt) ||
        !IsFiveOf(value["m_aBoosterUsed"], &Json::Value::isBool)) {
        return RefuseArchive(__LINE__, "the archived item or booster uses are unreadable");
    }

    // The off-board objects and the board are checked only as they are restored; until they
    // are, the previous off-board objects are kept so that a refusal changes nothing. Each
    // has logged what it refused.
    std::unique_ptr<KQOffboardManager> previousOffboard;
    if (m_pOffboardManager) {
        previousOffboard = std::exchange(m_pOffboardManager, std::make_unique<KQOffboardManager>());
        m_pOffboardManager->Initialize(SharedThis());
        if (!m_pOffboardManager->TryParse(value["m_pOffboardManager"])) {
            m_pOffboardManager = std::move(previousOffboard);
            return false;
        }
    }
    if (!m_pCellMap->TryParse(value["m_pCellMap"])) {
        m_pOffboardManager = std::move(previousOffboard);
        return false;
    }
    m_pCellMapController->Parse(value["KQCellMapControllerPtr"]);

    m_lvResult.Parse(value["m_lvResult"]);
    m_iBossFightLv = static_cast<KQBOSS_FIGHT_LEVEL>(value["m_iBossFightLv"].asInt());
    m_aInitialGenObjs.clear();
    for (const Json::Value& queue : queues) {
        std::deque<KQINITIAL_GEN_OBJECT>& records = m_aInitialGenObjs.emplace_back();
        if (!queue.isArray()) {
            continue;
        }
        for (const Json::Value& record : queue) {
            records.push_back({record["type"].asInt(), record["angry"].asBool()});
        }
    }
    m_aCollectTargets = std::move(targets);
    m_i1StarCollectTargetCount = totalTarget.asInt();
    m_rangeSelector->Parse(value["m_rangeSelector"]);
    const Json::Value& probSelector = value["m_probSelector"];
    if (probSelector.isObject()) {
        m_probSelector = std::make_shared<ProbSelector>(probSelector, SharedThis());
    } else {
        m_probSelector->Init(SharedThis());
        m_probSelector->Reset();
    }
    m_iInitMoveCount = value["m_iInitMoveCount"].asInt();
    m_iCurMoveLeft = movesLeft.asInt();
    m_iCurMoveUsed = value["m_iCurMoveUsed"].asInt();
    m_fTimeLeft = timeLeft.asFloat();
    m_bIsHeroMode = value["m_bIsHeroMode"].asBool();
    SetCurStep(value["m_iCurStep"].asInt());
    m_aProb.Parse(value["m_aProb"]);
    const Json::Value& itemsUsed = value["m_aItemUsed"];
    if (itemsUsed.isArray()) {
        for (Json::ArrayIndex i = 0; i < 5; ++i) {
            SetItemUsed(static_cast<KQITEM_TYPES>(i), itemsUsed[i].asInt());
        }
    }
    const Json::Value& boostersUsed = value["m_aBoosterUsed"];
    if (boostersUsed.isArray()) {
        for (Json::ArrayIndex i = 0; i < 5; ++i) {
            m_aBoosterUsed[i] = boostersUsed[i].asBool();
        }
    }
    m_bBuyPreClamp = value["m_bBuyPreClamp"].asBool();
    m_nPlayOnTimes = value["m_nPlayOnTimes"].asInt();
    m_nSaveClimberTimes = value["m_nSaveClimberTimes"].asInt();
    m_nBuyFiveMoveTimes = value["m_nBuyFiveMoveTimes"].asInt();
    const Json::Value& useItemTimes = value["m_nUseItemTimes"];
    m_nUseItemTimes = useItemTimes.isInt() ? useItemTimes.asInt() : 0;
    m_nWinMoves = value["m_nWinMoves"].asInt();
    m_bIsCurrentLevel = value["m_bIsCurrentLevel"].asBool();
    m_bIsPurchaseInThisLevel = value["m_bIsPurchaseInThisLevel"].asBool();

    m_bInGame = true;
    const Json::Value& enableDifficulty = value["m_bEnableDifficulty"];
    m_bEnableDifficulty = enableDifficulty.isBool() ? enableDifficulty.asBool() : true;
    m_iDifficulty = CalcLevelDifficulty();
    return true;
}

void KQLevelRuntime::StoreLevel() {
    if (m_bArchiveEnabled && m_pLevelArchiver) {
        m_pLevelArchiver->Store(SharedThis());
    }
}

bool KQLevelRuntime::RestoreGame(KQLevelArchiver* archiver) {
    if (!archiver) {
        QorLog(2, "%s, madan, are u kidding me?? null level archiver??", "RestoreGame");
        return false;
    }
    m_pLevelArchiver = archiver;
    return archiver->Restore(SharedThis());
}
