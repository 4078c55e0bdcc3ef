/*
 * Drives the friend invitation logic against a fake social manager and a fake game backend. A test
 * logs in, calls invite and then plays the outside world by hand: answerLast runs the completion
 * of the newest batch, and logic.Update stands for a frame, in which the next batch goes out. What
 * was sent is read from social->invitations, what the game server was told from the requests to
 * api/user/invite, and the outcome from results. The backend is static, so the fixture installs it
 * before each test and takes it away afterwards.
 */
#include "Classes/MatchKernel/Runtime/Session/KQInviteFriendLogicImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Social/KQSocialUser.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/FakeRuntimeParts.h"
#include "support/Social/FakeSocialUser.h"

namespace {

using testing_support::FakeGameNetwork;
using testing_support::FakeSocialManager;
using testing_support::FakeSocialUser;

// The ids count up from f0, so an id tells the friend's place in the request: of 100 friends the
// last two are f98 and f99.
std::vector<std::shared_ptr<KQSocialUser>> Friends(int count) {
    std::vector<std::shared_ptr<KQSocialUser>> friends;
    for (int i = 0; i < count; ++i) {
        friends.push_back(std::make_shared<FakeSocialUser>("f" + std::to_string(i)));
    }
    return friends;
}

// A logged-in player "me" whose social data has arrived.
class KQInviteFriendLogicImplTest : public testing::Test {
protected:
    void SetUp() override {
        KQGameNetwork::SetBackend(network);
        social->currentUser = std::make_shared<FakeSocialUser>("me");
    }
    void TearDown() override { KQGameNetwork::SetBackend(nullptr); }

    // Logs in on a network that lists non-playing friends or not.
    void login(bool listsNonPlayers) {
        // The flag is set before onLogin, so a test may call login twice to move the same logic to
        // the other kind of network.
        social->listsNonPlayers = listsNonPlayers;
        logic.onLogin();
        logic.onSocialDataUpdated();
    }
    // Invites and notes each result of the completion.
    bool invite(int count) {
        // The return value tells only whether the invitation was accepted; the outcome comes later
        // through the completion, which is why results is a separate list.
        return logic.InviteFriend(Friends(count), [this](bool ok) { results.push_back(ok); });
    }
    // The network's answer to the last invitation: every id sent, or none.
    void answerLast(bool confirmed) {
        // Taken by copy: should the completion add an invitation, the vector may reallocate and a
        // reference into it would dangle. At least one invitation must have been sent, as back()
        // on an empty vector is undefined.
        const FakeSocialManager::Invitation invitation = social->invitations.back();
        invitation.completion(confirmed ? invitation.ids : std::vector<std::string>{});
    }
    std::vector<size_t> batchSizes() const {
        std::vector<size_t> sizes;
        for (const auto& invitation : social->invitations) {
            sizes.push_back(invitation.ids.size());
        }
        return sizes;
    }

    std::shared_ptr<FakeGameNetwork> network = std::make_shared<FakeGameNetwork>();
    std::shared_ptr<FakeSocialManager> social =
        std::make_shared<FakeSocialManager>(testing_support::NewCallJournal());
    // The manager is handed over as a callable that reads the fixture's field. The field is
    // declared earlier, so it exists before the logic and is destroyed after it.
    KQInviteFriendLogicImpl logic{[this] { return social; }};
    std::vector<bool> results;
};

TEST_F(KQInviteFriendLogicImplTest, AHundredFacebookFriendsGoInBatchesOfFortyNineOnePerFrame) {
    login(true);
    ASSERT_TRUE(invite(100));
    ASSERT_EQ(batchSizes(), std::vector<size_t>{49});
    logic.Update();  // no answer yet: nothing more is sent
    EXPECT_EQ(social->invitations.size(), 1u);

    answerLast(true);
    EXPECT_EQ(social->invitations.size(), 1u);  // the next batch waits for the frame
    logic.Update();
    answerLast(true);
    logic.Update();
    // 100 friends split into 49 + 49 + 2. Each further batch needed two things: the answer to the
    // one before it and then an Update.
    EXPECT_EQ(batchSizes(), (std::vector<size_t>{49, 49, 2}));
    // The completion belongs to the whole invitation, so two confirmed batches with a third still
    // open give no result yet.
    EXPECT_TRUE(results.empty());
    answerLast(true);
    logic.Update();

    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(social->invitations.size(), 3u);
    EXPECT_EQ(social->invitations[2].ids, (std::vector<std::string>{"f98", "f99"}));
    const auto reports = network->requestsTo("api/user/invite");
    // Each confirmed batch is reported to the game server by itself. The last report holds two
    // ids, so its index 1 is the hundredth friend, f99.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].payload["user_facebook_id"].asString(), "me");
    EXPECT_EQ(reports[0].payload["friendIds"].size(), 49u);
    EXPECT_EQ(reports[2].payload["friendIds"][1].asString(), "f99");
}

TEST_F(KQInviteFriendLogicImplTest, ABatchTheNetworkRefusesEndsTheInvitation) {
    login(true);
    invite(100);
    answerLast(false);
    // This frame would send the second batch if the invitation were still alive. The refusal has
    // ended it, so the other 51 friends are not asked and the result is a single false.
    logic.Update();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(social->invitations.size(), 1u);
    EXPECT_TRUE(network->requestsTo("api/user/invite").empty());
}

TEST_F(KQInviteFriendLogicImplTest, OtherNetworksGetAllFriendsInOneRequest) {
    login(false);
    invite(100);
    // The same 100 friends as in the batch test, so the difference comes from the network flag
    // alone.
    ASSERT_EQ(batchSizes(), std::vector<size_t>{100});
    answerLast(true);
    logic.Update();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(social->invitations.size(), 1u);

    invite(3);
    answerLast(false);
    // No Update was called since the refusal: a false result is delivered from within the
    // network's answer.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(KQInviteFriendLogicImplTest, NothingIsInvitedBeforeTheSocialDataOrWithTheSwitchOff) {
    social->listsNonPlayers = true;
    logic.onLogin();
    // A login alone is not enough; the logic turns valid only once the social data has arrived
    // too.
    EXPECT_FALSE(logic.IsValid());
    EXPECT_FALSE(invite(3));
    logic.onSocialDataUpdated();
    // With the data there, a frame would now send an invitation that had been queued. Nothing goes
    // out, so the early one was rejected and not kept for later.
    logic.Update();
    EXPECT_TRUE(social->invitations.empty());

    // The configuration is global and outlives this test, so the switch is turned on again further
    // down.
    KQVersionConfig::Config().m_bInviteFriendRewardEnabled = false;
    EXPECT_FALSE(invite(3));
    EXPECT_TRUE(social->invitations.empty());
    EXPECT_TRUE(results.empty());

    KQVersionConfig::Config().m_bInviteFriendRewardEnabled = true;
    // An empty list counts as accepted although no request is made for it, unlike the two
    // rejections above, which return false.
    EXPECT_TRUE(invite(0));
    EXPECT_TRUE(social->invitations.empty());
}

TEST_F(KQInviteFriendLogicImplTest, LoggingOutDropsAWaitingInvitationWithoutItsCompletion) {
    login(true);
    invite(100);
    logic.onLogout();
    answerLast(true);  // a late answer of the dropped invitation
    logic.Update();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(social->invitations.size(), 1u);
    // The network did confirm the 49 ids, yet they are not reported, because the logout cut the
    // tie between the open request and the logic.
    EXPECT_TRUE(network->requestsTo("api/user/invite").empty());
    EXPECT_FALSE(logic.IsValid());
}

TEST_F(KQInviteFriendLogicImplTest, InvitableFriendsComeFromTheNetworkOrTheGameServer) {
    social->invitableIds = {"a", "b"};
    social->notInGameIds = {"c"};
    login(true);
    // Where the network lists non-players, its own invitable ids are used; after the second login,
    // without that listing, the ids come from notInGameIds instead.
    EXPECT_EQ(logic.GetInvitableFriendIds(), (std::vector<std::string>{"a", "b"}));
    login(false);
    EXPECT_EQ(logic.GetInvitableFriendIds(), std::vector<std::string>{"c"});
    EXPECT_TRUE(logic.HasFriendToInvite());
    // The fake's list is emptied without a new login and the answer changes at once, so the ids
    // are read on each call and not kept from the login.
    social->notInGameIds.clear();
    EXPECT_FALSE(logic.HasFriendToInvite());
}

}  // namespace
