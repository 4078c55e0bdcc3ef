#pragma once
// A network manager for the social tests: the no-op manager with a player and friends the
// test sets, counting the sessions cleared on it.

#include <memory>
#include <string>
#include <vector>

#include "Classes/Social/KQSocialManagerEmpty.h"
#include "support/Social/FakeSocialUser.h"

class SocialTestManager : public KQSocialManagerEmpty {
public:
    explicit SocialTestManager(TYPE type = 7) : m_iType(type) {}

    TYPE GetType() const override { return m_iType; }
    void OnSessionCleared() override { ++sessionsCleared; }
    std::shared_ptr<KQSocialUser> GetCurrentUser() const override { return player; }
    std::vector<std::shared_ptr<KQSocialUser>> GetFriends() const override { return friends; }
    void CacheUserInfo(const std::vector<KQSocialUserInfo>& records) override {
        cachedRecords += static_cast<int>(records.size());
    }

    // Friends "f<n>" for each flag, installed as the flag says.
    void SetFriends(const std::vector<bool>& installed) {
        friends.clear();
        for (size_t index = 0; index < installed.size(); ++index) {
            const std::string id = "f" + std::to_string(index + 1);
            friends.push_back(std::make_shared<testing_support::FakeSocialUser>(id, "name " + id,
                                                                                installed[index]));
        }
    }

    std::shared_ptr<KQSocialUser> player =
        std::make_shared<testing_support::FakeSocialUser>("me", "Me");
    std::vector<std::shared_ptr<KQSocialUser>> friends;
    int sessionsCleared = 0;
    int cachedRecords = 0;

private:
    TYPE m_iType;
};
