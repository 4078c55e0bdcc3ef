/*
 * Sends a table of operations through a week and a balloon event network and compares what reaches
 * a loopback server with the payload expected for that event. The fixture puts the server's
 * settings into the shared KQDeployConfig, which is where the requests find their address. A call
 * is sent, main-thread frames run until its completion fires, and then the recorded request and
 * the reply are checked. Two further tests cover the state that Init sets and a request that the
 * server fails.
 */
#include "Classes/Network/KQBaseEventNetwork.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Network/KQBalloonEventNetwork.h"
#include "Classes/Network/KQWeekEventNetwork.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Engine/MainThreadFrames.h"
#include "support/Network/LoopbackServer.h"

namespace {

using testing_support::LoopbackServer;
using testing_support::RunFramesUntil;

Json::Value JsonOf(const char* text) {
    Json::Value value;
    EXPECT_TRUE(ParseJsonText(text, value, false)) << text;
    return value;
}

// One row of the table. The call takes the base class by reference, so the same arguments go
// through both events and a difference between the two payloads comes from the event alone.
struct Operation {
    const char* name;
    const char* path;
    std::function<void(const KQBaseEventNetwork&, KQJsonCompletion)> send;
    // The payload each event sends, in compact JSON.
    const char* week;
    const char* balloon;
};

const std::vector<Operation>& Operations() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<Operation> operations = {
        {"desc", "desc",
         [](const KQBaseEventNetwork& n, KQJsonCompletion c) { n.GetEventDesc("u1", c); },
         R"({"eventVersion":7,"userId":"u1"})", R"({"eventVersion":7,"userId":"u1"})"},
        {"getscore", "getscore",
         [](const KQBaseEventNetwork& n, KQJsonCompletion c) {
             // The same call gives two payloads: week sends the platform and the medals, balloon
             // leaves both out.
             n.GetLevelRecords("u1", {4, 5, 6}, c);
         },
         R"({"eventVersion":7,"platform":"android","userId":"u1","userMedals":[4,5,6]})",
         R"({"eventVersion":7,"platform":"android","userId":"u1"})"},
        {"levelstart", "levelstart",
         [](const KQBaseEventNetwork& n, KQJsonCompletion c) {
             // The level id appears in the week payload only.
             n.NotifyLevelStart("u1", 10002, c);
         },
         R"({"eventVersion":7,"levelId":10002,"userId":"u1"})",
         R"({"eventVersion":7,"userId":"u1"})"},
        {"savescore", "savescore",
         [](const KQBaseEventNetwork& n, KQJsonCompletion c) {
             // The operation's keys win over the record's.
             n.UploadLevelRecord("u1", 12, 10002, 1700000000, true,
                                 JsonOf(R"({"iHighScore":40,"userId":"forged","weekId":1})"),
                                 {1, 2, 3}, c);
         },
         R"({"eventVersion":7,"finishTime":1700000000,"iHighScore":40,"isBuy":true,)"
         R"("levelId":10002,"userId":"u1","userMedals":[1,2,3],"weekId":12})",
         R"({"eventVersion":7,"iHighScore":40,"isBuy":true,"userId":"u1","weekId":12})"},
        {"ranklist", "ranklist",
         [](const KQBaseEventNetwork& n, KQJsonCompletion c) { n.GetRankList("u1", 3, 11, 20, c); },
         R"({"eventVersion":7,"group":3,"maxRank":20,"minRank":11,"userId":"u1"})",
         R"({"eventVersion":7,"maxRank":20,"minRank":11,"userId":"u1"})"},
        {"selfranklist", "selfranklist",
         [](const KQBaseEventNetwork& n, KQJsonCompletion c) { n.GetSelfRankList("u1", c); },
         R"({"eventVersion":7,"userId":"u1"})", R"({"eventVersion":7,"userId":"u1"})"},
        {"friends", "friends",
         [](const KQBaseEventNetwork& n, KQJsonCompletion c) {
             // The ids must arrive in the order given, f2 before f1, and this operation sends no
             // userId.
             n.GetFriendsData({"f2", "f1"}, c);
         },
         R"({"eventVersion":7,"friendIds":["f2","f1"]})",
         R"({"eventVersion":7,"friendIds":["f2","f1"]})"},
        {"blacklist", "blacklist",
         [](const KQBaseEventNetwork& n, KQJsonCompletion c) { n.IsBlackList("", c); },
         R"({"eventVersion":7,"userId":""})", R"({"eventVersion":7,"userId":""})"},
    };
    return operations;
}

class KQBaseEventNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { KQDeployConfig::GetInstance().LoadJson(m_server.settings()); }
    // The configuration is a singleton, so without the reset it would still hold the address of a
    // server that ends with the fixture.
    void TearDown() override { KQDeployConfig::GetInstance().Reset(); }

    // Sends the operation; the request the server got and the reply the completion got.
    LoopbackServer::Request send(const KQBaseEventNetwork& network, const Operation& operation,
                                 Json::Value& reply) {
        // Taken before the send, so the check below proves that the operation added exactly one
        // request to those of earlier rows.
        const size_t before = m_server.requests().size();
        int calls = 0;
        // The completion fires on a later frame and writes into this call's locals, which is why
        // frames are run before the method returns.
        operation.send(network, [&](bool ok, const Json::Value& content) {
            ++calls;
            EXPECT_TRUE(ok);
            reply = content;
        });
        EXPECT_TRUE(RunFramesUntil([&] { return calls > 0; })) << operation.name;
        EXPECT_EQ(calls, 1);
        const auto requests = m_server.requests();
        EXPECT_EQ(requests.size(), before + 1);
        // Operations are sent one at a time, so the last recorded request belongs to this one.
        return requests.back();
    }

    LoopbackServer m_server;
};

TEST_F(KQBaseEventNetworkTest, EachOperationPostsItsPayloadUnderTheEventsPath) {
    KQWeekEventNetwork week;
    // The address given to Init is never used: requests go to the game server.
    week.Init("http://127.0.0.1:1/unused");
    // Must follow Init, which puts the version back to its default. The 7 then shows up as
    // eventVersion in the payloads.
    week.SetEventVersion(7);
    KQBalloonEventNetwork balloon;
    balloon.Init("http://127.0.0.1:1/unused");
    balloon.SetEventVersion(7);
    const Json::Value content = JsonOf(R"({"ok": 1})");
    for (const Operation& operation : Operations()) {
        SCOPED_TRACE(operation.name);
        for (const char* event : {"week", "balloon"}) {
            m_server.reply(std::string("/") + event + "/" + operation.path,
                           LoopbackServer::Envelope(content));
        }
        Json::Value reply;
        const auto weekRequest = send(week, operation, reply);
        EXPECT_EQ(weekRequest.path, std::string("/week/") + operation.path);
        // Both sides are parsed values, so key order does not matter but an extra or missing key
        // does. For savescore the record's userId "forged" and weekId 1 must come out as "u1" and
        // 12, while its iHighScore of 40 passes through.
        EXPECT_EQ(weekRequest.payload(), JsonOf(operation.week));
        EXPECT_EQ(reply, content);
        const auto balloonRequest = send(balloon, operation, reply);
        EXPECT_EQ(balloonRequest.path, std::string("/balloon/") + operation.path);
        EXPECT_EQ(balloonRequest.payload(), JsonOf(operation.balloon));
    }
}

TEST_F(KQBaseEventNetworkTest, InitSetsTheEventAndTheDefaultVersion) {
    KQWeekEventNetwork week;
    // Init has to overwrite this 9 with the default 3; a version set before Init is lost.
    week.SetEventVersion(9);
    week.Init("http://example.invalid");
    EXPECT_EQ(week.GetEventName(), "week");
    EXPECT_EQ(week.GetEventVersion(), 3);
    EXPECT_EQ(week.GetServerUrl(), "http://example.invalid");
    KQBalloonEventNetwork balloon;
    balloon.Init("x");
    EXPECT_EQ(balloon.GetEventName(), "balloon");
}

TEST_F(KQBaseEventNetworkTest, AFailedRequestReachesTheCompletionOnceAsFailure) {
    m_server.reply("/week/desc", LoopbackServer::Status(500));
    KQWeekEventNetwork week;
    week.Init("unused");
    int calls = 0;
    // Starts as true, so a false at the end can only come from the completion.
    bool answer = true;
    week.GetEventDesc("u1", [&](bool ok, const Json::Value&) {
        ++calls;
        answer = ok;
    });
    ASSERT_TRUE(RunFramesUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answer);
}

}  // namespace
