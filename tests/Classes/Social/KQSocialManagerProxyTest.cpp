/*
 * Checks the proxy that stands before the social network in use, and the empty manager that
 * answers when there is none. The proxy starts on type 0 and makes a manager of another type when
 * it is first switched to, through a function registered for that type. This code registers such a
 * function for type 7 and keeps weak pointers to what it made, so a test can compare the proxy's
 * answers with the manager behind it. The last tests call the empty manager directly and separate
 * the calls it answers from those it treats as fatal.
 */
#include "Classes/Social/KQSocialManagerProxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Social/KQSocialManagerEmpty.h"
#include "SocialTestManager.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::LogCapture;
using testing_support::MemoryStore;

// Type 7 has no manager in this build; the tests register one and keep what was made.
std::vector<std::weak_ptr<SocialTestManager>> g_kMade;
// The store passed to the latest creation, kept to show that the proxy hands on its own.
IStore* g_pMadeWith = nullptr;

// Registration happens while this object is constructed, before main runs the tests, and lasts for
// the whole process. The function records only a weak pointer, so the list does not keep a manager
// alive.
const KQSocialManager::TypeRegister kTestType(7, [](IStore* store) {
    auto manager = std::make_shared<SocialTestManager>(7);
    g_kMade.push_back(manager);
    g_pMadeWith = store;
    return manager;
});

class KQSocialManagerProxyTest : public testing::Test {
protected:
    // The list outlives a test; emptied here, its index 0 is the manager made by the current test.
    void SetUp() override { g_kMade.clear(); }

    MemoryStore store;
    // Declared after the store whose address it takes, so it is destroyed first.
    KQSocialManagerProxy proxy{&store};
};

TEST_F(KQSocialManagerProxyTest, AFreshProxyIsLoggedOutOnNoNetwork) {
    // GetType gives the proxy's own type, 1, whatever network is behind it; GetLoginType gives the
    // type of the current one.
    EXPECT_EQ(proxy.GetType(), 1);
    EXPECT_EQ(proxy.GetLoginType(), 0);
    EXPECT_EQ(proxy.GetLoginState(), 0);
    EXPECT_TRUE(proxy.GetFriends().empty());
    EXPECT_EQ(proxy.GetCurrentUser(), nullptr);
    LogCapture log;
    std::vector<int32_t> answer;
    proxy.Login([&](KQ_SOCIAL_LOGIN_RESULT result, int32_t code, const std::string& message) {
        answer = {result, code, static_cast<int32_t>(message.size())};
    });
    // The answer is already there when Login returns: result 2, code 0 and an empty message.
    EXPECT_EQ(answer, (std::vector<int32_t>{2, 0, 0}));
    EXPECT_TRUE(log.contains("Login empty"));
}

TEST_F(KQSocialManagerProxyTest, OnlyRegisteredNetworksCanBeSwitchedTo) {
    // The proxy's own type is no target for a switch, just as the unregistered type 3 is not.
    EXPECT_FALSE(proxy.CanSwitchSocialManager(1));
    EXPECT_FALSE(proxy.CanSwitchSocialManager(3));
    EXPECT_TRUE(proxy.CanSwitchSocialManager(0));
    EXPECT_TRUE(proxy.CanSwitchSocialManager(7));

    LogCapture log;
    proxy.SwitchSocialManager(3);
    EXPECT_TRUE(log.contains("Unknown social manager type", 2));
    // A refused switch leaves the current manager in place.
    EXPECT_EQ(proxy.GetLoginType(), 0);
}

TEST_F(KQSocialManagerProxyTest, ManagersAreMadeOncePerTypeAndTheOneLeftHasItsSessionCleared) {
    proxy.SwitchSocialManager(7);
    ASSERT_EQ(g_kMade.size(), 1u);
    const std::shared_ptr<SocialTestManager> network = g_kMade[0].lock();
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(g_pMadeWith, &store);
    EXPECT_EQ(proxy.GetLoginType(), 7);
    EXPECT_EQ(proxy.GetType(), 1);
    EXPECT_EQ(proxy.GetCurrentUser(), network->player);
    // Switching to a network clears nothing; the clear comes when it is left.
    EXPECT_EQ(network->sessionsCleared, 0);

    proxy.SwitchSocialManager(0);
    EXPECT_EQ(network->sessionsCleared, 1);
    EXPECT_EQ(proxy.GetCurrentUser(), nullptr);

    // The same object comes back, with its state.
    proxy.SwitchSocialManager(7);
    EXPECT_EQ(g_kMade.size(), 1u);
    EXPECT_EQ(proxy.GetCurrentUser(), network->player);

    // Already current: nothing is cleared. A session clear reaches the current one only.
    proxy.SwitchSocialManager(7);
    EXPECT_EQ(network->sessionsCleared, 1);
    proxy.OnSessionCleared();
    EXPECT_EQ(network->sessionsCleared, 2);
    // Leaving raises the count from 2 to 3. The session clear after it goes to type 0, so the
    // count stays at 3.
    proxy.SwitchSocialManager(0);
    proxy.OnSessionCleared();
    EXPECT_EQ(network->sessionsCleared, 3);
}

TEST_F(KQSocialManagerProxyTest, CallsReachTheCurrentNetworkButItsUserInfoCacheIsLeftAlone) {
    proxy.SwitchSocialManager(7);
    const std::shared_ptr<SocialTestManager> network = g_kMade.at(0).lock();
    network->SetFriends({true, false});
    EXPECT_EQ(proxy.GetFriends(), network->friends);
    EXPECT_EQ(proxy.GetSocialUserIds(false), std::vector<std::string>{});  // the no-op answer
    // The proxy does not pass this call on: the count stays 0 until the manager itself is called.
    proxy.CacheUserInfo({KQSocialUserInfo{}});
    EXPECT_EQ(network->cachedRecords, 0);
    network->CacheUserInfo({KQSocialUserInfo{}});
    EXPECT_EQ(network->cachedRecords, 1);
}

TEST(KQSocialManagerEmptyTest, AnswersAsNoNetwork) {
    KQSocialManagerEmpty empty;
    LogCapture log;
    std::vector<int32_t> answers;
    auto record = [&](KQ_SOCIAL_LOGIN_RESULT result, int32_t code, const std::string&) {
        answers.push_back(result);
        answers.push_back(code);
    };
    empty.Logout(record);
    empty.Unregister(record);
    EXPECT_EQ(answers, (std::vector<int32_t>{4, 0, 4, 0}));
    EXPECT_TRUE(log.contains("Logout empty"));
    EXPECT_TRUE(log.contains("Unregister empty"));
    int updates = 0;
    // The sum tells the outcomes apart: 1 is a single call with false, 10 a single call with true,
    // 2 two calls with false.
    empty.UpdateFriends([&](bool ok) { updates += ok ? 10 : 1; });
    EXPECT_EQ(updates, 1);
    // Starts as true, so the check also fails if the function is not called.
    bool fetched = true;
    empty.FetchUserInfo(
        [&](bool ok, std::shared_ptr<KQSocialUserInfo> info) { fetched = ok || info != nullptr; });
    EXPECT_FALSE(fetched);
    empty.FetchStranger("x", [](bool, std::shared_ptr<KQSocialUserInfo>) {
        FAIL() << "no callback without a network";
    });
    empty.Login(nullptr);  // an empty function is allowed
    EXPECT_EQ(empty.GetCachedUserId(), "");
    EXPECT_TRUE(empty.GetRequests().empty());
    EXPECT_TRUE(empty.SupportCustomInvite());
    EXPECT_FALSE(empty.CanGetNoInstalledFriends());
    EXPECT_EQ(empty.GetLoginType(), 0);
}

TEST(KQSocialManagerEmptyDeathTest, TheSocialOperationsAreProgrammingErrors) {
    KQSocialManagerEmpty empty;
    // These calls end the program, where the ones in the test above answer quietly. Callers must
    // therefore make sure a network is present before they use them.
    EXPECT_FATAL(empty.GiveFriendHeart({"f1"}, nullptr), "Not implement");
    EXPECT_FATAL(empty.AskFriendHelp("1-1", {"f1"}, nullptr), "Not implement");
    EXPECT_FATAL(empty.InviteFriend(nullptr), "Not implement");
    EXPECT_FATAL(empty.FindFriendById("f1"), "Not implement");
    EXPECT_FATAL(empty.ConsumeRequest({}), "Not implement");
    EXPECT_FATAL(empty.PostGameMessage("c", "m", "l", nullptr), "Not implement");
}

}  // namespace
