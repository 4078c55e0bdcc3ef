// The live events' readers of outside input: both events' descriptions, the stored event
// progress record and the server's records it takes, both events' rank lists, and the
// tournament logic answering its login, friends, upload, rank-page and blacklist requests,
// each with the input's JSON (or the input as a text value when it is not JSON). Descriptions
// are read directly: the logics would go on to fetch the archive over the network.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Economy/Events/KQBalloonEventDesc.h"
#include "Classes/MatchKernel/Economy/Events/KQBalloonEventUserRecord.h"
#include "Classes/MatchKernel/Economy/Events/KQEventReplies.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventDesc.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventUserRecords.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQGameNetwork.h"
#include "fuzz/FuzzSupport.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/FakeGameRuntime.h"
#include "support/Runtime/MemoryStore.h"

namespace {

// Answers every request sent so far with the reply, and those their answers send, a few rounds.
void AnswerAll(testing_support::FakeGameNetwork& network, const Json::Value& reply) {
    for (int round = 0; round < 8 && !network.otherRequests.empty(); ++round) {
        std::vector<testing_support::FakeGameNetwork::PathRequest> requests;
        requests.swap(network.otherRequests);
        for (const auto& request : requests) {
            request.completion(true, reply);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    const std::string text = fuzz_support::Bytes(data, size);
    Json::Value reply;
    if (!ParseJsonText(text, reply, false)) {
        reply = Json::Value(text);
    }

    WEEK_EVENT_DESC desc;
    desc.Parse(reply);
    BALLOON_EVENT_DESC balloonDesc;
    balloonDesc.Parse(reply);

    testing_support::FakeGameRuntimeScope scope;
    const auto userData = KQUserData::Create();
    scope.runtime->userData = userData;
    testing_support::MemoryStore store(text);
    const auto player = KQEventUserData::Create();
    player->Init(&store, userData);
    player->SetSocialUserId("me");
    player->GetLevelLeftSecondById(10001, 0);
    player->GetDirtyLevelID();
    player->SetLevelRecords(reply);
    player->GenLevelScoreDataMap();

    KQWeekEventUserRecords friends(true);
    friends.Init("me", player);
    friends.UpdateUserScores(reply);
    friends.GetDataByLevel(10001);
    friends.GetDataUnderLevel(10002);
    KQWeekEventUserRecords world(false);
    world.Init("me", player);
    world.AppendUserScores(reply.isObject() ? reply["list"] : reply);
    world.InsertPlayerAtRank(KQEventReplyInt(reply, "selfRank"));
    world.GetRankOf("me");
    KQBalloonEventUserRecord balloonFriends(true);
    balloonFriends.Init("me", userData);
    balloonFriends.UpdateUserScores(reply);
    balloonFriends.GetRankOf("f1");

    const auto network = std::make_shared<testing_support::FakeGameNetwork>();
    KQGameNetwork::SetBackend(network);
    {
        KQWeekEventLogicImpl logic({[] { return true; }, [] { return 1; }, [] { return "me"; },
                                    [] { return std::vector<std::string>{"f1"}; },
                                    [](const Json::Value&) {}, [](const std::string&) {},
                                    [player] { return player; }});
        logic.Init("http://fuzz.invalid", KQSetting::Create());
        logic.SetState(KQWeekEventLogicImpl::kStateReady);
        player->SetDirtyLevel(10001, 1);
        logic.Login(player);
        logic.RefreshWorldRecord();
        logic.CheckBlackList(player);
        AnswerAll(*network, reply);
        logic.UpdateWorldRecord();
        logic.RefreshFriendRecord();
        AnswerAll(*network, reply);
        logic.GetCrystalCostForLevel(10001);
        logic.GetRankChange();
    }
    KQGameNetwork::SetBackend(nullptr);
    return 0;
}
