/*
 * Drives KQGameNetwork in three settings: without a server address, with a fake backend, and
 * against a loopback server with a temporary writable folder. In the last one a request goes out,
 * frames are run on the main thread until its completion has been counted, and the test then looks
 * at the answer, the recorded request, the log or the files. The replies include broken ones,
 * which must end as a failed answer. Downloads, plain requests and the version check follow the
 * same pattern.
 */
#include "Classes/Network/KQGameNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Network/KQHttpClient.h"
#include "Classes/Network/KQNetworkEnvelope.h"
#include "Classes/Network/KQVersionCallback.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorAppEvent.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Engine/MainThreadFrames.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Network/LoopbackServer.h"
#include "support/TempDir.h"

namespace {

using testing_support::LogCapture;
using testing_support::LoopbackServer;
using testing_support::RunFramesUntil;
using testing_support::TempDir;

// What a completion reported. The call count is kept apart from ok, because a request that has not
// been answered and one that failed both show ok as false.
struct Answer {
    int calls = 0;
    bool ok = false;
    Json::Value content;
    std::string path;
    std::string userData;
};

KQJsonCompletion Into(Answer& answer) {
    // Keeps a reference, so the Answer has to outlive the request. The tests wait for the call
    // before their Answer goes out of scope.
    return [&answer](bool ok, const Json::Value& content) {
        ++answer.calls;
        answer.ok = ok;
        answer.content = content;
    };
}

KQDownloadCompletion DownloadInto(Answer& answer) {
    return [&answer](bool ok, const std::string& path, const std::string& userData) {
        ++answer.calls;
        answer.ok = ok;
        answer.path = path;
        answer.userData = userData;
    };
}

TEST(KQGameNetworkTest, WithoutAServerAddressEachRequestFailsAtOnce) {
    // An empty object replaces the settings, so neither server_url nor bi_server_url can be found.
    KQDeployConfig::GetInstance().LoadJson(Json::Value(Json::objectValue));
    LogCapture capture;
    Answer config;
    KQGameNetwork::GetGameDataConfig(Json::Value(), Into(config));
    // This call takes no completion, so its failure shows only as a log line. Its address has its
    // own setting, hence the different text.
    KQGameNetwork::LogBIEvent(QorEndLevelAppEvent());
    // No frame has run yet: the failure is reported inside the call itself, with null content.
    EXPECT_EQ(config.calls, 1);
    EXPECT_FALSE(config.ok);
    EXPECT_TRUE(config.content.isNull());
    EXPECT_TRUE(capture.contains("KQGameNetwork, no server_url for gamedata/config", 2));
    EXPECT_TRUE(capture.contains("KQGameNetwork, no bi_server_url for api/bi/log_event", 2));
}

TEST(KQGameNetworkTest, ABackendReceivesTheRequestsAsGiven) {
    auto network = std::make_shared<testing_support::FakeGameNetwork>();
    KQGameNetwork::SetBackend(network);
    Json::Value payload;
    payload["platform"] = "android";
    bool answered = false;
    KQGameNetwork::GetGameDataConfig(payload, [&](bool ok, const Json::Value&) { answered = ok; });
    KQGameNetwork::Login(payload, nullptr);
    KQGameNetwork::DownloadImage("http://127.0.0.1/a", "a.bin", "u", nullptr, false);
    QorEndLevelAppEvent endLevel;
    endLevel.level = 12;
    KQGameNetwork::LogBIEvent(endLevel);
    // Removed before the first ASSERT, because a failing ASSERT leaves the test at once and the
    // fake would then stay installed for the tests that follow.
    KQGameNetwork::SetBackend(nullptr);

    ASSERT_EQ(network->configRequests.size(), 1u);
    EXPECT_EQ(network->configRequests[0].payload, payload);
    // The fake has kept the completion, so the test answers in its place. If answered turns true,
    // the completion handed over is the caller's own.
    network->configRequests[0].completion(true, Json::Value());
    EXPECT_TRUE(answered);
    EXPECT_EQ(network->loginRequests.size(), 1u);
    ASSERT_EQ(network->downloads.size(), 1u);
    EXPECT_EQ(network->downloads[0].fileName, "a.bin");
    EXPECT_FALSE(network->downloads[0].force);
    ASSERT_EQ(network->biEvents.size(), 1u);
    // The event is passed on as its plain JSON, without the fields that the real analytics post
    // puts around it.
    EXPECT_EQ(network->biEvents[0], endLevel.toJSON());
}

// Gives a test its own server and its own folder. GoogleTest builds a new fixture for each test,
// so recorded requests and downloaded files do not carry over.
class KQGameNetworkServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        KQDeployConfig::GetInstance().LoadJson(m_server.settings());
        engine::FileUtils::shared().setWritablePath(m_writable.path().string());
    }
    bool answered(const Answer& answer) {
        // Completions are delivered from main-thread frames, so sleeping alone would never see the
        // answer arrive.
        return RunFramesUntil([&] { return answer.calls > 0; });
    }
    // Builds an equal value on each call, so the same method serves for the reply and for the
    // expectation.
    Json::Value content() const {
        Json::Value content;
        content["version"] = 7;
        content["url"] = "http://example.invalid/p.zip";
        return content;
    }

    LoopbackServer m_server;
    TempDir m_writable;
};

TEST_F(KQGameNetworkServerTest, APostCarriesTheEnvelopeAndDeliversTheDecipheredContent) {
    m_server.reply("/gamedata/config", LoopbackServer::Envelope(content()));
    Json::Value payload;
    payload["platform"] = "android";
    Answer answer;
    KQGameNetwork::GetGameDataConfig(payload, Into(answer));
    ASSERT_TRUE(answered(answer));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.content, content());
    const auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/gamedata/config");
    EXPECT_EQ(requests[0].headers.at("Content-Type"), "application/json; charset=utf-8");
    // Compares the deciphered content with the payload, while the body parsed below shows the
    // envelope as it was sent.
    EXPECT_EQ(requests[0].payload(), payload);
    Json::Value envelope;
    ASSERT_TRUE(ParseJsonText(requests[0].body, envelope, false));
    // The content travels beside plain fields that describe the game and the device. The exact
    // list fails as soon as one is added or lost.
    EXPECT_EQ(envelope.getMemberNames(),
              (std::vector<std::string>{"branding", "content", "game_version", "language", "os",
                                        "platform", "theme", "uuid"}));
}

// Replies are outside input: each bad one is a failure with one line, never a crash.
TEST_F(KQGameNetworkServerTest, EachReplyIsJudgedByItsEnvelope) {
    // A valid envelope that breaks off in the middle, so the failure comes from the transfer and
    // not from the content.
    LoopbackServer::Reply cut = LoopbackServer::Envelope(content());
    cut.cutHalfway = true;
    // A complete envelope under status 500. The table expects success for it: once an envelope has
    // arrived, it decides the result and the HTTP status does not.
    LoopbackServer::Reply serverFailure = LoopbackServer::Envelope(content());
    serverFailure.status = 500;
    // Well-formed JSON that has a content field, but one that does not decipher to JSON. This is a
    // separate failure from a reply in which the field is missing.
    Json::Value wrongKeyEnvelope(Json::objectValue);
    wrongKeyEnvelope["content"] = "0123456789ABCDEF";
    const struct {
        const char* path;
        LoopbackServer::Reply reply;
        bool ok;
        bool hasContent;
        const char* logged;
    } cases[] = {
        {"error", LoopbackServer::Envelope(content(), "no such user"), false, true,
         "Server Error: no such user"},
        {"status500", serverFailure, true, true, nullptr},
        {"notjson", LoopbackServer::Status(200, "<html>"), false, false, "is not JSON"},
        {"array", LoopbackServer::Status(200, "[1,2]"), false, false, "has no content"},
        {"nocontent", LoopbackServer::Status(200, "{\"error\":null}"), false, false,
         "has no content"},
        {"wrongkey", LoopbackServer::Status(200, CompactJsonLine(wrongKeyEnvelope)), false, false,
         "does not decipher to JSON"},
        {"cut", cut, false, false, "failed"},
    };
    for (const auto& c : cases) {
        m_server.reply(std::string("/") + c.path, c.reply);
        LogCapture capture;
        Answer answer;
        // The path is given without a leading slash, while the server knows it with one: "cut"
        // here is "/cut" there.
        KQGameNetwork::PostHTTPRequest(c.path, Json::Value(Json::objectValue), Into(answer));
        ASSERT_TRUE(answered(answer)) << c.path;
        EXPECT_EQ(answer.calls, 1) << c.path;
        EXPECT_EQ(answer.ok, c.ok) << c.path;
        // Failure and content are separate questions. The "error" row fails and still hands over
        // its content, whereas the other failing rows deliver something else.
        EXPECT_EQ(answer.content == content(), c.hasContent) << c.path;
        // A row without a text makes no claim about the log.
        if (c.logged != nullptr) {
            EXPECT_TRUE(capture.contains(c.logged, 2)) << c.path;
        }
    }
}

TEST_F(KQGameNetworkServerTest, AnAnalyticsPostCarriesOnlyTheEncipheredRecord) {
    m_server.reply("/bi/api/bi/log_event", LoopbackServer::Envelope(Json::Value()));
    QorEndLevelAppEvent event;
    event.level = 12;
    KQGameNetwork::LogBIEvent(event);
    // LogBIEvent offers no completion to wait for, so the arrival of the request at the server
    // ends the wait.
    ASSERT_TRUE(RunFramesUntil([&] { return !m_server.requests().empty(); }));
    const LoopbackServer::Request request = m_server.requests()[0];
    Json::Value body;
    ASSERT_TRUE(ParseJsonText(request.body, body, false));
    // Unlike a game request, this body has no plain fields beside the content. The description of
    // the app and the device is inside the enciphered record.
    EXPECT_EQ(body.getMemberNames(), std::vector<std::string>{"content"});
    const Json::Value record = request.payload();
    EXPECT_EQ(record["event"], event.toJSON());
    EXPECT_EQ(record.getMemberNames(),
              (std::vector<std::string>{"apiVersion", "biAppName", "deployPlatform", "event",
                                        "group", "platform", "uuid", "version"}));
    EXPECT_EQ(record["biAppName"], "origin");
    EXPECT_EQ(record["apiVersion"], 1);
}

TEST_F(KQGameNetworkServerTest, ADownloadIsStoredUnderItsNameInTheWritableFolder) {
    m_server.reply("/photo", LoopbackServer::Status(200, "picture bytes"));
    Answer answer;
    KQGameNetwork::DownloadImage(m_server.url() + "/photo", "photo.png", "mine",
                                 DownloadInto(answer), false);
    // A real transfer is never answered inside the call, so the count is still zero here and
    // becomes one on a later frame.
    EXPECT_EQ(answer.calls, 0);
    ASSERT_TRUE(answered(answer));
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.path, m_writable.file("photo.png"));
    EXPECT_EQ(answer.userData, "mine");
    EXPECT_EQ(m_writable.read("photo.png"), "picture bytes");
    // The name with .part must be gone once the download is complete, so that only the finished
    // file is left.
    EXPECT_FALSE(std::filesystem::exists(m_writable.file("photo.png.part")));

    // Cached: answered inside the call, nothing sent.
    Answer cached;
    // The name is the same and force is false, so the file already in the folder is the answer.
    // The count of one request at the end proves that nothing was sent.
    KQGameNetwork::DownloadImage(m_server.url() + "/photo", "photo.png", "again",
                                 DownloadInto(cached), false);
    EXPECT_EQ(cached.calls, 1);
    EXPECT_TRUE(cached.ok);
    EXPECT_EQ(cached.path, m_writable.file("photo.png"));
    EXPECT_EQ(m_server.requests().size(), 1u);
}

TEST_F(KQGameNetworkServerTest, AFailedDownloadLeavesNoFile) {
    // A 204 completes without an error in the transfer, yet it counts as a failed download and
    // must not leave an empty file.
    m_server.reply("/empty", LoopbackServer::Status(204));
    m_server.reply("/photo", LoopbackServer::Status(200, "picture bytes"));
    // A folder already has the name that the second download wants. The transfer succeeds, but the
    // file cannot be put in place.
    std::filesystem::create_directory(m_writable.file("taken.png"));
    const struct {
        const char* path;
        const char* fileName;
        const char* logged;
    } cases[] = {{"/empty", "empty.png", "failed: HTTP status 204"},
                 {"/photo", "taken.png", "cannot write"}};
    for (const auto& c : cases) {
        LogCapture capture;
        Answer answer;
        KQGameNetwork::DownloadImage(m_server.url() + c.path, c.fileName, "u", DownloadInto(answer),
                                     true);
        ASSERT_TRUE(answered(answer)) << c.fileName;
        EXPECT_FALSE(answer.ok) << c.fileName;
        // A failed download reports the name as it was given, not the full path that a successful
        // one returns.
        EXPECT_EQ(answer.path, c.fileName);
        // Asks for a regular file and not for mere existence, since the folder taken.png is still
        // there.
        EXPECT_FALSE(std::filesystem::is_regular_file(m_writable.file(c.fileName))) << c.fileName;
        EXPECT_FALSE(std::filesystem::exists(m_writable.file(std::string(c.fileName) + ".part")));
        EXPECT_TRUE(capture.contains(c.logged, 2)) << c.fileName;
    }
}

TEST_F(KQGameNetworkServerTest, ANameThatIsNotPlainIsRefusedAtOnce) {
    // The name becomes part of a path in the writable folder. Separators of either kind and ".."
    // are refused, as they could lead to a place outside it or below it.
    const struct {
        const char* url;
        const char* fileName;
        const char* logged;
    } cases[] = {
        {"/photo", "", "DownloadImage url or filename not valid"},
        {"", "a.png", "DownloadImage url or filename not valid"},
        {"/photo", "../a.png", "not a plain name"},
        {"/photo", "sub/a.png", "not a plain name"},
        {"/photo", "sub\\a.png", "not a plain name"},
        {"/photo", "..", "not a plain name"},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        Answer answer;
        // An empty address has to stay empty. Joined with the server's address it would become a
        // valid one, and the row would no longer test what it names.
        const std::string url = *c.url == '\0' ? "" : m_server.url() + c.url;
        KQGameNetwork::DownloadImage(url, c.fileName, "u", DownloadInto(answer), true);
        // No frame is run in this test, so the refusal has to arrive inside the call.
        EXPECT_EQ(answer.calls, 1) << c.fileName;
        EXPECT_FALSE(answer.ok) << c.fileName;
        EXPECT_EQ(answer.path, c.fileName);
        EXPECT_EQ(capture.lines().size(), 1u) << c.fileName;
        EXPECT_TRUE(capture.contains(c.logged, 2)) << c.fileName;
    }
    // The refusals come before any transfer, so the server has seen nothing.
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(KQGameNetworkServerTest, PlainJsonAndTextRequests) {
    m_server.reply("/plain", LoopbackServer::Status(200, R"({"a":1})"));
    m_server.reply("/text", LoopbackServer::Status(200, "answer"));
    Json::Value json;
    json["b"] = 2;
    Answer plain;
    // These three calls take a full address and send their body as given, without the envelope of
    // a game request.
    KQGameNetwork::CallPostHTTPRequest(m_server.url() + "/plain", json, Into(plain));
    std::vector<std::pair<bool, std::string>> texts;
    const auto text = [&](bool ok, const std::string& body) { texts.emplace_back(ok, body); };
    KQGameNetwork::PostHTTPText(m_server.url() + "/text", "raw bytes", text);
    KQGameNetwork::GetHTTPText(m_server.url() + "/missing", text);
    // The requests run side by side and may finish in any order. The wait therefore covers them
    // all, and the checks below do not rely on an order.
    ASSERT_TRUE(RunFramesUntil([&] { return plain.calls == 1 && texts.size() == 2; }));
    EXPECT_TRUE(plain.ok);
    EXPECT_EQ(plain.content["a"], 1);
    // Keyed by path, so a request can be found whatever its place in the server's list.
    std::map<std::string, LoopbackServer::Request> seen;
    for (const LoopbackServer::Request& request : m_server.requests()) {
        seen[request.path] = request;
    }
    // The JSON is written in compact form and ends with a line break, which is part of the body.
    EXPECT_EQ(seen["/plain"].body, "{\"b\":2}\n");
    EXPECT_EQ(seen["/text"].body, "raw bytes");
    EXPECT_EQ(seen["/text"].headers["Content-Type"], "application/text; charset=utf-8");
    EXPECT_EQ(seen["/missing"].method, "GET");
    // Sorting makes the order certain: false comes before true, so the failed GET with its empty
    // text is first.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::pair<bool, std::string>>{{false, ""}, {true, "answer"}}));
}

TEST_F(KQGameNetworkServerTest, TheVersionCheckTakesTheTransferOrTheUpdateBranch) {
    std::vector<std::string> calls;
    // Each handler writes down its arguments as one line, so the list shows which branch was
    // taken, with what, and in which order.
    KQVersionCallback::SetHandlers({[&](const std::string& url, const std::string& gameId) {
                                        calls.push_back("transfer " + url + " " + gameId);
                                    },
                                    [&](int version, bool forced, const std::string& url) {
                                        calls.push_back("update " + std::to_string(version) +
                                                        (forced ? " forced " : " ") + url);
                                    }});
    // The first reply asks for a transfer, the second for an update. The third has its version as
    // a string and the fourth has no gameid, so neither of them may reach a handler.
    const char* replies[] = {
        R"({"version":270,"forced":false,"url":"u1","transfer":true,"gameid":"g"})",
        R"({"version":271,"forced":true,"url":"u2","transfer":false,"gameid":"g"})",
        R"({"version":"272","forced":true,"url":"u3","transfer":false,"gameid":"g"})",
        R"({"version":273,"forced":true,"url":"u4","transfer":false})",
    };
    for (const char* reply : replies) {
        // Replies registered for one path are handed out in turn, one for each check.
        m_server.reply("/version2", LoopbackServer::Status(200, reply));
    }
    for (size_t check = 0; check < std::size(replies); ++check) {
        KQGameNetwork::StartVersionCheck();
        // Two of the replies call no handler, so the end of a check is read from the client's
        // pending count. Waiting here also keeps the checks from overlapping and taking each
        // other's replies.
        ASSERT_TRUE(
            RunFramesUntil([] { return KQHttpClient::getInstance()->getPendingCount() == 0; }));
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"transfer u1 g", "update 271 forced u2"}));
    const LoopbackServer::Request first = m_server.requests()[0];
    EXPECT_EQ(first.method, "GET");
    EXPECT_EQ(first.path, "/version2");
}

}  // namespace
