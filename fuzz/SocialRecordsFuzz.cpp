// The social readers of outside input, each over the same text: the stored friends cache,
// social counters and message store (over their stores), a "message/get" reply, a
// "userinfo/get" reply, a "user/query" reply to a manager with friends and to the friends'
// game data, the data of an incoming Facebook request, and the bridges' own records (the
// Facebook users and request, the Google+ user) read back from that JSON.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialManagerEmpty.h"
#include "Classes/Social/KQSocialMessageManager.h"
#include "Classes/Social/KQSocialUserCache.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/Social/KQSocialUserInfoCache.h"
#include "Classes/Social/Networks/KQSocialManagerQorFB.h"
#include "Classes/Social/Networks/QorFacebookDelegate.h"
#include "Classes/Social/Networks/QorIGooglePlusDelegate.h"
#include "fuzz/FuzzSupport.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/MemoryStore.h"
#include "support/Social/FakeSocialUser.h"

namespace {

// A player with two friends, one of whom plays.
class FriendsManager : public KQSocialManagerEmpty {
public:
    std::shared_ptr<KQSocialUser> GetCurrentUser() const override { return m_pPlayer; }
    std::vector<std::shared_ptr<KQSocialUser>> GetFriends() const override { return m_aFriends; }

private:
    std::shared_ptr<KQSocialUser> m_pPlayer =
        std::make_shared<testing_support::FakeSocialUser>("me");
    std::vector<std::shared_ptr<KQSocialUser>> m_aFriends = {
        std::make_shared<testing_support::FakeSocialUser>("f1", "A", true),
        std::make_shared<testing_support::FakeSocialUser>("f2", "B", false)};
};

void AnswerAll(testing_support::FakeGameNetwork& network, const Json::Value& reply) {
    for (auto& request : network.otherRequests) {
        request.completion(true, reply);
    }
    network.otherRequests.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    const std::string text = fuzz_support::Bytes(data, size);
    Json::Value reply;
    ParseJsonText(text, reply, false);

    testing_support::MemoryStore cacheStore(text);
    KQSocialUserCache cache;
    cache.Init(&cacheStore);
    cache.GetFirstId();
    cache.Save();

    testing_support::MemoryStore counterStore(text);
    KQSocialUserData counters;
    counters.Init(&counterStore);
    counters.SetCurrentUserId("me");
    counters.AddFriendReward("f1");
    counters.IsFriendInvited("f1");
    counters.ClearCurrentUser();

    const auto network = std::make_shared<testing_support::FakeGameNetwork>();
    KQGameNetwork::SetBackend(network);
    testing_support::MemoryStore messageStore(text);
    KQSocialMessageManager messages;
    messages.Init(&messageStore);
    messages.GetMessageFromServer("me");
    AnswerAll(*network, reply);
    messages.ConsumeMessages("me", messages.GetRequests("me"));
    AnswerAll(*network, reply);

    KQSocialUserInfoCache infos;
    infos.FetchStrangers({"a", "b"}, [](const std::vector<KQSocialUserInfo>&) {});
    AnswerAll(*network, reply);

    FriendsManager manager;
    manager.InitializeIdsOfSocialUsers([] {});
    AnswerAll(*network, reply);
    manager.SelectRandFriendIds(2);

    KQSocialGameDataImpl gameData(nullptr);
    gameData.UpdateUserScores(reply);
    gameData.GetFriendAvatarFrame("f1");

    KQSocialRequest request;
    QorFacebookIncomingRequest incoming;
    incoming.m_strRequestId = "r1";
    incoming.m_strSenderId = "f1";
    incoming.m_strData = text;
    KQSocialManagerQorFB::ReadIncomingRequest(incoming, request);

    QorSocialUserInfo profile;
    profile.Parse(reply);
    incoming.Parse(reply);
    QorGooglePlus_UserInfo googleUser;
    googleUser.Parse(reply);
    profile.toJSON();
    incoming.toJSON();
    googleUser.toJSON();
    KQGameNetwork::SetBackend(nullptr);
    return 0;
}
