/*
 * Turns each crystal change into one JSON record and appends it to the report queue it inherits.
 * The public logging methods choose only the type, target, number and sign, then all meet in Log,
 * which adds the player's level and balance and hands the record to Append. The log in use sits in
 * one mutex-guarded slot, separate from the object itself, so Create alone does not make a log
 * visible to GetInstance; SetInstance must follow.
 */
#include "KQServerLog.h"

#include <mutex>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Network/KQReportedClientErr.h"

namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<KQServerLog> log;
};

Slot& Instance() {
    // Built on the first call, so no static initialisation order matters; C++ makes that first
    // construction thread-safe.
    static Slot slot;
    return slot;
}

}  // namespace

std::shared_ptr<KQServerLog> KQServerLog::Create() {
    // The constructor is protected, so std::make_shared could not reach it; a member function
    // calling new can.
    return std::shared_ptr<KQServerLog>(new KQServerLog());
}

KQServerLog::KQServerLog() : KQReportQueue("KQServerLog", "log/addcrystal") {}

std::shared_ptr<KQServerLog> KQServerLog::GetInstance() {
    Slot& slot = Instance();
    std::lock_guard<std::mutex> lock(slot.mutex);
    // The copy is made under the lock, so a caller's log stays alive even if SetInstance replaces
    // it straight afterwards.
    return slot.log;
}

void KQServerLog::SetInstance(std::shared_ptr<KQServerLog> log) {
    Slot& slot = Instance();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.log = std::move(log);
}

void KQServerLog::SetReportedClientErr(std::weak_ptr<KQReportedClientErr> errors) {
    m_pErrors = std::move(errors);
}

void KQServerLog::LogMerchandise(const std::string& name, int32_t count, int32_t crystals) {
    // The price comes in positive and is negated here: a price of 3 is recorded as -3.
    Log("merchandise", name, "", count, -crystals);
}

void KQServerLog::LogAvatarFrame(const std::string& name, int32_t count, int32_t crystals) {
    Log("avatarframe", name, "", count, -crystals);
}

void KQServerLog::LogBuyCooldown(int32_t levelId, int32_t seconds, int32_t crystals) {
    // Level 12 with 600 seconds for 5 crystals gives target "12", targetNum 600 and crystals -5.
    Log("cooldown", FormatStr("%d", levelId), "", seconds, -crystals);
}

void KQServerLog::LogUnlockObstacle(int32_t levelId, int32_t price) {
    Log("unlock", FormatStr("%d", levelId), "", 0, -price);
}

void KQServerLog::LogPurchase(const std::string& param, const std::string& target, int32_t crystals,
                              const std::string& type) {
    // The amount keeps its sign, unlike in the spending methods, so the caller decides whether it
    // counts as earned or spent.
    Log(type.c_str(), target, param, 0, crystals);
}

void KQServerLog::LogMailGetCrystal(const std::string& mailId, int32_t amount) {
    Log("mail", mailId, "", 0, amount);
}

void KQServerLog::LogRewardCrystal(int32_t rewardId, int32_t crystals) {
    Log("reward", FormatStr("%d", rewardId), "", 0, crystals);
}

void KQServerLog::OnSaveFailed() {
    // The weak pointer is locked for the length of the report; if the error queue is gone or was
    // never set, nothing is reported.
    if (std::shared_ptr<KQReportedClientErr> errors = m_pErrors.lock()) {
        errors->reportRollbackErr(
            FormatStr("KQServerLog::Save error m_iSequence:%d", GetSequence()));
    }
}

void KQServerLog::Log(const char* type, const std::string& target, const std::string& param,
                      int32_t targetNum, int32_t crystals) {
    // Taken once, so the levels and the balance in a record come from the same set of facts. The
    // balance is written as "crystalsAfter", so callers change it before logging: 10 crystals less
    // 3 gives 7 beside -3.
    const KQPlayerFacts facts = Facts();
    Json::Value record = NewRecord();
    record["type"] = type;
    record["target"] = target;
    record["param"] = param;
    record["curLevel"] = facts.currentLevel;
    record["playLevel"] = facts.playLevel;
    record["crystalsAfter"] = facts.crystals;
    record["crystals"] = crystals;
    record["targetNum"] = targetNum;
    Append(std::move(record));
}
