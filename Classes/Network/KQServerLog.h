#pragma once
// The persisted server log of crystal spending and receipts, as far as the level and the
// player data use it. The log stores itself in GAMEDATA record 10 and is sent by the
// game-server client. The one log is put in place by the runtime; while none is, the calls
// are logged and dropped.
//
//   if (auto log = KQServerLog::GetInstance()) log->LogMerchandise("extra_5moves", 1, 3);

#include <cstdint>
#include <memory>
#include <string>

class IStore;

class KQServerLog {
public:
    virtual ~KQServerLog() = default;

    static std::shared_ptr<KQServerLog> GetInstance();
    // Puts the log in place; null removes it.
    static void SetInstance(std::shared_ptr<KQServerLog> log);

    // Loads the log from the store (not owned); a damaged record starts empty. True.
    virtual bool Init(IStore* store) = 0;

    // A crystal-spending record of type "merchandise": the name, the count and the crystals.
    virtual void LogMerchandise(const std::string& name, int32_t count, int32_t crystals) = 0;
    // An obstacle level unlocked with crystals.
    virtual void LogUnlockObstacle(int32_t levelId, int32_t price) = 0;
    // Crystals received by mail.
    virtual void LogMailGetCrystal(const std::string& mailId, int32_t amount) = 0;
};
