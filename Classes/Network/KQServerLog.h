#pragma once
// The crystal log: every crystal earned or spent outside a plain purchase, kept in GAMEDATA
// record 10 and posted to "log/addcrystal" (see KQReportQueue). A record holds, beside the
// common fields, "type", "target", "param", "curLevel", "playLevel", "crystalsAfter" (the
// count when logged), "crystals" (negative when spent) and "targetNum". When the store
// refuses the queue, the client error queue given hears of it. The one log is put in place
// by the runtime; while none is, callers skip logging.
//
//   if (auto log = KQServerLog::GetInstance()) log->LogMerchandise("extra_5moves", 1, 3);

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Network/KQReportQueue.h"

class KQReportedClientErr;

class KQServerLog : public KQReportQueue {
public:
    static std::shared_ptr<KQServerLog> Create();
    ~KQServerLog() override = default;

    static std::shared_ptr<KQServerLog> GetInstance();
    // Puts the log in place; null removes it.
    static void SetInstance(std::shared_ptr<KQServerLog> log);

    // Where a failed save is reported (not owned; null: nowhere).
    void SetReportedClientErr(std::weak_ptr<KQReportedClientErr> errors);

    // Spending: "crystals" is minus the price.
    virtual void LogMerchandise(const std::string& name, int32_t count, int32_t crystals);
    virtual void LogAvatarFrame(const std::string& name, int32_t count, int32_t crystals);
    virtual void LogBuyCooldown(int32_t levelId, int32_t seconds, int32_t crystals);
    virtual void LogUnlockObstacle(int32_t levelId, int32_t price);
    // Earning, or a purchase of the given type.
    virtual void LogPurchase(const std::string& param, const std::string& target, int32_t crystals,
                             const std::string& type);
    virtual void LogMailGetCrystal(const std::string& mailId, int32_t amount);
    virtual void LogRewardCrystal(int32_t rewardId, int32_t crystals);

protected:
    KQServerLog();
    void OnSaveFailed() override;

private:
    void Log(const char* type, const std::string& target, const std::string& param,
             int32_t targetNum, int32_t crystals);

    std::weak_ptr<KQReportedClientErr> m_pErrors;
};
