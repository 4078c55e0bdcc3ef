#pragma once
// The daily login reward: a player past level 6 gets one reward per server day; consecutive
// days climb through the five rewards of the table and stay on the fifth, a missed day starts
// again at the first. Days are whole UTC days of the server time (seconds / 86400).

#include <cstdint>
#include <memory>

class KQLoginRewardTable;
class KQUserData;

class KQLoginRewardLogic {
public:
    static constexpr int32_t kSecondsPerDay = 86400;
    // The reward is offered above this level.
    static constexpr int32_t kMinLevel = 6;

    virtual ~KQLoginRewardLogic() = default;
    // Binds the logic to the user's progress record; true.
    virtual bool Init(std::shared_ptr<KQUserData> userData) = 0;
    // Loads the table at the first login; later logins keep it.
    virtual void InitWhenUserLogin() = 0;
    // The table; null before the first login.
    virtual std::shared_ptr<KQLoginRewardTable> GetTable() const = 0;
    // Whether the login-reward dialog may show: record and loaded table present, server time
    // known and the player above level 6.
    virtual bool IsVisible() const = 0;
    // Today's reward day 0 to 4. Fatal without a record.
    virtual int32_t GetRewardDay() const = 0;
    // Whether today's reward was taken. Fatal without a record.
    virtual bool IsTodayRewardUsed() const = 0;
    // Takes today's reward; whether one was granted. Fatal without a record or a table.
    virtual bool ExecuteTodayReward() = 0;
};
