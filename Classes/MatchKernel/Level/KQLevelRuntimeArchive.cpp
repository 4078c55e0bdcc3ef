// The archive of an unfinished level: its JSON, the refusal of a damaged archive, storing
// and restoring through the level archiver.

#include "KQLevelRuntime.h"

#include <array>
#include <span>
#include <type_traits>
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

constexpr char kNotACount[] = "an archived count is not an integer";
constexpr char kNotAFlag[] = "an archived flag is not a boolean";
constexpr char kNotABudget[] = "the archived moves or time left are not a budget";
constexpr char kNotOffboard[] = "the archived off-board objects must be an array";
constexpr char kNotUses[] = "the archived item or booster uses are unreadable";

}  // namespace

// One archived member: its key, how it is written, the check that refuses the whole archive
// (the reason, or null) and how it is read once every check has passed. The refusal's line
// is that of the member's row: __builtin_LINE as a default argument is the caller's line
// (std::source_location is not in the fuzz build's compiler). The board's members are
// restored together, first, by RestoreBoard: they are checked only as they are restored.
struct KQLevelRuntime::ArchiveForm {
    using Write = void (*)(const KQLevelRuntime& level, Json::Value& archive, const char* key);
    // A check changes nothing; it takes the level to create what it tries.
    using Check = const char* (*)(KQLevelRuntime& level, const Json::Value& member);
    using Read = void (*)(KQLevelRuntime& level, const Json::Value& member);

    struct Field {
        const char* key;
        Write write;
        Check check;
        Read read;
        int line;
    };

    static constexpr Field Row(const char* key, Write write, Check check, Read read,
                               int line = __builtin_LINE()) {
        return {key, write, check, read, line};
    }
    // A member written as it is and read with the JSON conversion when the check let it in.
    template <auto Member>
    static constexpr Field Plain(const char* key, Check check, int line = __builtin_LINE()) {
        return Row(
            key, [](const KQLevelRuntime& l, Json::Value& a, const char* k) { a[k] = l.*Member; },
            check,
            [](KQLevelRuntime& l, const Json::Value& m) {
                l.*Member = m.as<std::remove_reference_t<decltype(l.*Member)>>();
            },
            line);
    }
    // A count: null (0) or an integer.
    template <int32_t KQLevelRuntime::*Member>
    static constexpr Field Count(const char* key, int line = __builtin_LINE()) {
        return Plain<Member>(key, NullOr<&Json::Value::isInt, kNotACount>, line);
    }
    // A flag: null (false) or a boolean.
    template <bool KQLevelRuntime::*Member>
    static constexpr Field Flag(const char* key, int line = __builtin_LINE()) {
        return Plain<Member>(key, NullOr<&Json::Value::isBool, kNotAFlag>, line);
    }
    // A nested record of its own JSON form.
    template <auto Member>
    static constexpr Field Nested(const char* key, Check check = nullptr,
                                  int line = __builtin_LINE()) {
        return Row(
            key,
            [](const KQLevelRuntime& l, Json::Value& a, const char* k) {
                a[k] = (l.*Member).toJSON();
            },
            check, [](KQLevelRuntime& l, const Json::Value& m) { (l.*Member).Parse(m); }, line);
    }
    template <bool (Json::Value::*Kind)() const, const char* Reason>
    static const char* NullOr(KQLevelRuntime&, const Json::Value& member) {
        return IsNullOr(member, Kind) ? nullptr : Reason;
    }

    // The parts of their own form.
    static void WriteDropQueues(const KQLevelRuntime& l, Json::Value& a, const char* k);
    static const char* CheckDropQueues(KQLevelRuntime& l, const Json::Value& queues);
    static void ReadDropQueues(KQLevelRuntime& l, const Json::Value& queues);
    static void WriteTargets(const KQLevelRuntime& l, Json::Value& a, const char* k);
    static const char* CheckTargets(KQLevelRuntime& l, const Json::Value& targets);
    static void ReadTargets(KQLevelRuntime& l, const Json::Value& targets);
    static void ReadProbSelector(KQLevelRuntime& l, const Json::Value& selector);
    static void WriteItemUses(const KQLevelRuntime& l, Json::Value& a, const char* k);
    static void ReadItemUses(KQLevelRuntime& l, const Json::Value& uses);
    static void WriteBoosterUses(const KQLevelRuntime& l, Json::Value& a, const char* k);
    static void ReadBoosterUses(KQLevelRuntime& l, const Json::Value& uses);
    // The board: written only when the level has it; restored by RestoreBoard.
    template <auto Member>
    static void WriteWhenThere(const KQLevelRuntime& l, Json::Value& a, const char* k) {
        if (l.*Member) {
            a[k] = (l.*Member)->toJSON();
        }
    }

    static std::span<const Field> Fields();
};

void KQLevelRuntime::ArchiveForm::WriteDropQueues(const KQLevelRuntime& l, Json::Value& a,
                                                  const char* k) {
    Json::Value queues(Json::arrayValue);
    for (const std::deque<KQINITIAL_GEN_OBJECT>& queue : l.m_aInitialGenObjs) {
        Json::Value records(Json::arrayValue);
        for (const KQINITIAL_GEN_OBJECT& record : queue) {
            Json::Value entry(Json::objectValue);
            entry["type"] = record.iType;
            entry["angry"] = record.bIsAngry;
            records.append(entry);
        }
        queues.append(records);
    }
    a[k] = queues;
}

// One queue per column of the board, or none.
const char* KQLevelRuntime::ArchiveForm::CheckDropQueues(KQLevelRuntime& l,
                                                         const Json::Value& queues) {
    if (!IsNullOr(queues, &Json::Value::isArray) ||
        (queues.size() != 0 &&
         queues.size() != static_cast<Json::ArrayIndex>(l.m_pCellMap->GetMapSize()))) {
        return "the archived drop queues do not fit the board";
    }
    for (const Json::Value& queue : queues) {
        if (!IsDropQueue(queue)) {
            return "an archived drop queue is unreadable";
        }
        if (!HasOnlyCreatableTypes(queue)) {
            return "an archived drop queue holds an unknown object type";
        }
    }
    return nullptr;
}

void KQLevelRuntime::ArchiveForm::ReadDropQueues(KQLevelRuntime& l, const Json::Value& queues) {
    l.m_aInitialGenObjs.clear();
    for (const Json::Value& queue : queues) {
        std::deque<KQINITIAL_GEN_OBJECT>& records = l.m_aInitialGenObjs.emplace_back();
        if (!queue.isArray()) {
            continue;
        }
        for (const Json::Value& record : queue) {
            records.push_back({record["type"].asInt(), record["angry"].asBool()});
        }
    }
}

void KQLevelRuntime::ArchiveForm::WriteTargets(const KQLevelRuntime& l, Json::Value& a,
                                               const char* k) {
    Json::Value targets(Json::arrayValue);
    for (const std::shared_ptr<KQTarget>& target : l.m_aCollectTargets) {
        targets.append(target->toJSON());
    }
    a[k] = targets;
}

const char* KQLevelRuntime::ArchiveForm::CheckTargets(KQLevelRuntime& l,
                                                      const Json::Value& targets) {
    if (!IsNullOr(targets, &Json::Value::isArray)) {
        return "the archived targets must be an array";
    }
    for (const Json::Value& target : targets) {
        if (!target.isObject() || !KQTarget::Create(target, l.SharedThis())) {
            return "an archived target is unreadable";
        }
    }
    return nullptr;
}

void KQLevelRuntime::ArchiveForm::ReadTargets(KQLevelRuntime& l, const Json::Value& targets) {
    l.m_aCollectTargets.clear();
    for (const Json::Value& target : targets) {
        l.m_aCollectTargets.push_back(KQTarget::Create(target, l.SharedThis()));
    }
}

// Missing or not an object: the selector starts afresh on this level.
void KQLevelRuntime::ArchiveForm::ReadProbSelector(KQLevelRuntime& l, const Json::Value& selector) {
    if (selector.isObject()) {
        l.m_probSelector = std::make_shared<ProbSelector>(selector, l.SharedThis());
    } else {
        l.m_probSelector->Init(l.SharedThis());
        l.m_probSelector->Reset();
    }
}

// Five uses by item type; read only from an array, missing elements 0.
void KQLevelRuntime::ArchiveForm::WriteItemUses(const KQLevelRuntime& l, Json::Value& a,
                                                const char* k) {
    Json::Value uses(Json::arrayValue);
    for (size_t i = 0; i < l.m_aBoosterUsed.size(); ++i) {
        uses.append(l.GetItemUsed(static_cast<KQITEM_TYPES>(i)));
    }
    a[k] = uses;
}

void KQLevelRuntime::ArchiveForm::ReadItemUses(KQLevelRuntime& l, const Json::Value& uses) {
    if (uses.isArray()) {
        for (Json::ArrayIndex i = 0; i < 5; ++i) {
            l.SetItemUsed(static_cast<KQITEM_TYPES>(i), uses[i].asInt());
        }
    }
}

// Five flags by pre-level boost; read only from an array, missing elements false.
void KQLevelRuntime::ArchiveForm::WriteBoosterUses(const KQLevelRuntime& l, Json::Value& a,
                                                   const char* k) {
    Json::Value uses(Json::arrayValue);
    for (bool used : l.m_aBoosterUsed) {
        uses.append(used);
    }
    a[k] = uses;
}

void KQLevelRuntime::ArchiveForm::ReadBoosterUses(KQLevelRuntime& l, const Json::Value& uses) {
    if (uses.isArray()) {
        for (Json::ArrayIndex i = 0; i < 5; ++i) {
            l.m_aBoosterUsed[i] = uses[i].asBool();
        }
    }
}

// In the order of reading; the checks run in the same order before anything is read.
std::span<const KQLevelRuntime::ArchiveForm::Field> KQLevelRuntime::ArchiveForm::Fields() {
    using L = KQLevelRuntime;
    using V = Json::Value;
    static constexpr Field kFields[] = {
        Row("m_pOffboardManager", WriteWhenThere<&L::m_pOffboardManager>,
            NullOr<&V::isArray, kNotOffboard>, nullptr),
        Row("m_pCellMap", WriteWhenThere<&L::m_pCellMap>, nullptr, nullptr),
        Row("KQCellMapControllerPtr", WriteWhenThere<&L::m_pCellMapController>, nullptr, nullptr),
        Nested<&L::m_lvResult>("m_lvResult",
                               [](L&, const V& result) {
                                   return IsLevelResult(result)
                                              ? nullptr
                                              : "the archived level result is unreadable";
                               }),
        Row(
            "m_iBossFightLv", [](const L& l, V& a, const char* k) { a[k] = l.m_iBossFightLv; },
            NullOr<&V::isInt, kNotACount>,
            [](L& l, const V& m) {
                l.m_iBossFightLv = static_cast<KQBOSS_FIGHT_LEVEL>(m.asInt());
            }),
        Row("m_aInitialGenObjs", WriteDropQueues, CheckDropQueues, ReadDropQueues),
        Row("m_aCollectTargets", WriteTargets, CheckTargets, ReadTargets),
        Plain<&L::m_i1StarCollectTargetCount>("m_i1StarCollectTargetCount",
                                              [](L&, const V& count) {
                                                  return count.isInt() && count.asInt() > 0
                                                             ? nullptr
                                                             : "the archived total target count "
                                                               "must be above 0";
                                              }),
        Row(
            "m_rangeSelector",
            [](const L& l, V& a, const char* k) { a[k] = l.m_rangeSelector->toJSON(); }, nullptr,
            [](L& l, const V& m) { l.m_rangeSelector->Parse(m); }),
        Row(
            "m_probSelector",
            [](const L& l, V& a, const char* k) { a[k] = l.m_probSelector->toJSON(); }, nullptr,
            ReadProbSelector),
        Count<&L::m_iInitMoveCount>("m_iInitMoveCount"),
        Plain<&L::m_iCurMoveLeft>("m_iCurMoveLeft",
                                  [](L&, const V& moves) {
                                      return IsNullOr(moves, &V::isInt) && moves.asInt() >= 0
                                                 ? nullptr
                                                 : kNotABudget;
                                  }),
        Count<&L::m_iCurMoveUsed>("m_iCurMoveUsed"),
        Plain<&L::m_fTimeLeft>("m_fTimeLeft",
                               [](L&, const V& seconds) {
                                   return IsNullOr(seconds, &V::isNumeric) && seconds.asFloat() >= 0
                                              ? nullptr
                                              : kNotABudget;
                               }),
        Flag<&L::m_bIsHeroMode>("m_bIsHeroMode"),
        Row(
            "m_iCurStep", [](const L& l, V& a, const char* k) { a[k] = l.GetCurStep(); },
            NullOr<&V::isInt, kNotACount>, [](L& l, const V& m) { l.SetCurStep(m.asInt()); }),
        Nested<&L::m_aProb>("m_aProb"),
        Row(
            "m_aItemUsed", WriteItemUses,
            [](L&, const V& uses) { return IsFiveOf(uses, &V::isInt) ? nullptr : kNotUses; },
            ReadItemUses),
        Row(
            "m_aBoosterUsed", WriteBoosterUses,
            [](L&, const V& uses) { return IsFiveOf(uses, &V::isBool) ? nullptr : kNotUses; },
            ReadBoosterUses),
        Flag<&L::m_bBuyPreClamp>("m_bBuyPreClamp"),
        Count<&L::m_nPlayOnTimes>("m_nPlayOnTimes"),
        Count<&L::m_nSaveClimberTimes>("m_nSaveClimberTimes"),
        Count<&L::m_nBuyFiveMoveTimes>("m_nBuyFiveMoveTimes"),
        // Archives of versions before the count have none.
        Row(
            "m_nUseItemTimes", [](const L& l, V& a, const char* k) { a[k] = l.m_nUseItemTimes; },
            nullptr, [](L& l, const V& m) { l.m_nUseItemTimes = m.isInt() ? m.asInt() : 0; }),
        Count<&L::m_nWinMoves>("m_nWinMoves"),
        Flag<&L::m_bIsCurrentLevel>("m_bIsCurrentLevel"),
        Flag<&L::m_bIsPurchaseInThisLevel>("m_bIsPurchaseInThisLevel"),
        // Archives of versions before the setting play with the difficulty on.
        Row(
            "m_bEnableDifficulty",
            [](const L& l, V& a, const char* k) { a[k] = l.m_bEnableDifficulty; }, nullptr,
            [](L& l, const V& m) { l.m_bEnableDifficulty = m.isBool() ? m.asBool() : true; }),
    };
    return kFields;
}

Json::Value KQLevelRuntime::toJSON() const {
    Json::Value value(Json::objectValue);
    for (const ArchiveForm::Field& field : ArchiveForm::Fields()) {
        field.write(*this, value, field.key);
    }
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
    for (const ArchiveForm::Field& field : ArchiveForm::Fields()) {
        if (field.check == nullptr) {
            continue;
        }
        if (const char* reason = field.check(*this, value[field.key])) {
            return RefuseArchive(field.line, reason);
        }
    }
    if (!RestoreBoard(value)) {
        return false;
    }
    for (const ArchiveForm::Field& field : ArchiveForm::Fields()) {
        if (field.read != nullptr) {
            field.read(*this, value[field.key]);
        }
    }
    m_bInGame = true;
    m_iDifficulty = CalcLevelDifficulty();
    return true;
}

bool KQLevelRuntime::RestoreBoard(const Json::Value& value) {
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
