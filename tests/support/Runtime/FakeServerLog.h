#pragma once
// A server log that keeps what it was given; FakeServerLogScope puts one in place as
// KQServerLog::GetInstance and removes it at the end of the scope.
//
//   FakeServerLogScope scope;
//   ... unlock an obstacle ...
//   EXPECT_EQ(scope.log->unlocks, (std::vector<FakeServerLog::Unlock>{{4, 30}}));

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Network/KQServerLog.h"

namespace testing_support {

class FakeServerLog : public KQServerLog {
public:
    struct Merchandise {
        std::string name;
        int32_t count;
        int32_t crystals;
        bool operator==(const Merchandise&) const = default;
    };
    struct Unlock {
        int32_t levelId;
        int32_t price;
        bool operator==(const Unlock&) const = default;
    };
    struct MailCrystal {
        std::string mailId;
        int32_t amount;
        bool operator==(const MailCrystal&) const = default;
    };

    void LogMerchandise(const std::string& name, int32_t count, int32_t crystals) override {
        merchandise.push_back({name, count, crystals});
    }
    void LogAvatarFrame(const std::string& name, int32_t count, int32_t crystals) override {
        avatarFrames.push_back({name, count, crystals});
    }
    void LogUnlockObstacle(int32_t levelId, int32_t price) override {
        unlocks.push_back({levelId, price});
    }
    void LogMailGetCrystal(const std::string& mailId, int32_t amount) override {
        mailCrystals.push_back({mailId, amount});
    }
    // "<param> <target> <crystals> <type>".
    void LogPurchase(const std::string& param, const std::string& target, int32_t crystals,
                     const std::string& type) override {
        purchases.push_back(param + " " + target + " " + std::to_string(crystals) + " " + type);
    }
    // "<level id> <seconds> <crystals>".
    void LogBuyCooldown(int32_t levelId, int32_t seconds, int32_t crystals) override {
        cooldowns.push_back(std::to_string(levelId) + " " + std::to_string(seconds) + " " +
                            std::to_string(crystals));
    }
    // {reward id, crystals}.
    void LogRewardCrystal(int32_t rewardId, int32_t crystals) override {
        rewardCrystals.push_back({rewardId, crystals});
    }

    std::vector<std::string> purchases;
    std::vector<std::pair<int32_t, int32_t>> rewardCrystals;
    std::vector<Merchandise> merchandise;
    // Avatar frames bought with crystals, in the same form.
    std::vector<Merchandise> avatarFrames;
    std::vector<Unlock> unlocks;
    std::vector<MailCrystal> mailCrystals;
    std::vector<std::string> cooldowns;
};

class FakeServerLogScope {
public:
    FakeServerLogScope() { KQServerLog::SetInstance(log); }
    ~FakeServerLogScope() { KQServerLog::SetInstance(nullptr); }
    FakeServerLogScope(const FakeServerLogScope&) = delete;
    FakeServerLogScope& operator=(const FakeServerLogScope&) = delete;

    std::shared_ptr<FakeServerLog> log = std::make_shared<FakeServerLog>();
};

}  // namespace testing_support
