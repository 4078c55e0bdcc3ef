// The game runtime's handling of the game server's replies, reached as its tests reach them:
// the runtime over the demo assets with a recording backend, a social user at level 1 whose
// level records are asked for; every request it sent (login configuration, server time, table
// adjustments, A/B keys, the level record, the invite event, the progress record's load and
// upload, and the requests their answers send) is answered with the input's JSON, and so is
// the invited-friend count; then the server time is read.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Core/KQABGroupKey.h"
#include "Classes/Network/KQGameNetwork.h"
#include "fuzz/FuzzSupport.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/desktop/QorPlatformUtilDesktop.h"
#include "support/Data/DemoAssetTree.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/FakeRuntimeParts.h"

namespace {

void AnswerAll(std::vector<testing_support::FakeGameNetwork::ConfigRequest>& requests,
               const Json::Value& reply) {
    for (const auto& request : requests) {
        request.completion(true, reply);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const testing_support::DemoAssetTree tree;
    Json::Value reply;
    if (!ParseJsonText(fuzz_support::Bytes(data, size), reply, false)) {
        return -1;  // Not a reply the network layer would pass on.
    }
    fuzz_support::Reset();
    if (!tree.Open(fuzz_support::DemoAsset(""), fuzz_support::ScratchFile("writable"))) {
        fuzz_support::Finding("the demo asset tree does not open");
    }
    fuzz_support::QuietLogs();
    auto network = std::make_shared<testing_support::FakeGameNetwork>();
    KQGameNetwork::SetBackend(network);
    QorSDKUtil::getInstance()->SetPlatformUtil(std::make_unique<QorPlatformUtilDesktop>());
    KQGameRuntimeImpl::SetParts(std::make_shared<testing_support::FakeRuntimeParts>());

    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance();
    runtime->InitWhenUserLogin("fb1");
    runtime->DidFinishLaunching();
    runtime->GetInviteEventDescFromServer();
    runtime->LoadUserData(false);
    runtime->SaveUserData(false);
    Json::Value keys(Json::objectValue);
    keys[IS_RECORD_LEVEL_ACCESS] = true;
    runtime->GetABGroupKey()->TryParse(keys);
    runtime->RecordEndLevel(1, false);

    AnswerAll(network->loginRequests, reply);
    AnswerAll(network->configRequests, reply);
    // Answers send requests of their own (an upload after a choice); a copy of each is
    // answered, since the list grows meanwhile.
    constexpr size_t kMostAnswers = 64;
    for (size_t i = 0; i < network->otherRequests.size() && i < kMostAnswers; ++i) {
        const testing_support::FakeGameNetwork::PathRequest request = network->otherRequests[i];
        request.completion(true, reply);
    }
    runtime->GetNumberOfInvitedFriendsCallback(true, reply);
    runtime->TryGetServerTime();
    // Not left to the exit: the database handler, whose instance goes before the runtime's
    // holders, would be closed after it is gone.
    KQGameRuntimeImpl::ResetForTests();
    return 0;
}
