/*
 * Exercises the HTTP client on real sockets: requests go to a loopback server, worker threads
 * carry out the transfers, and main-thread frames hand the responses to their targets. The targets
 * note what they received in a list and count their own destruction, so a test can check results
 * as well as ownership. Delays on the server side and waits without frames bring about a chosen
 * order of finishing. The later tests end the client while requests are queued, running or being
 * delivered.
 */
#include "Classes/Network/KQHttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Network/KQHttpResponse.h"
#include "support/Engine/MainThreadFrames.h"
#include "support/Network/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using testing_support::LoopbackServer;
using testing_support::RunFrame;
using testing_support::RunFramesUntil;

// Holds copies of a response's values, so the tests can read them after the callback has returned.
struct Delivery {
    std::string tag;
    bool succeed;
    long status;
    std::string body;
    std::string error;
};

// Records each delivery, and counts its own destruction.
class RecordingTarget : public KQCallbackBase {
public:
    // Both references point to objects of the test, which have to outlive every target that the
    // client still holds.
    RecordingTarget(std::vector<Delivery>& deliveries, int& destroyed)
        : m_deliveries(deliveries), m_destroyed(destroyed) {}
    ~RecordingTarget() override { ++m_destroyed; }
    void onNetworkResponse(KQHttpClient*, KQHttpResponse* response) override {
        m_deliveries.push_back({response->getHttpRequest()->getTag(), response->isSucceed(),
                                response->getResponseCode(), response->getResponseData(),
                                response->getErrorBuffer()});
    }

private:
    std::vector<Delivery>& m_deliveries;
    int& m_destroyed;
};

class KQHttpClientTest : public ::testing::Test {
protected:
    // Builds a request and gives it away: the target belongs to the request and the request to the
    // client. Afterwards the test sees only the recorded deliveries and the destruction count.
    void send(KQHttpRequestType type, const std::string& path, int priority = 0,
              const std::string& tag = "") {
        auto request = std::make_unique<KQHttpRequest>();
        request->setRequestType(type);
        request->setUrl(m_server.url() + path);
        // Set for every method, so a test can see which methods really send a body.
        request->setRequestData("body of " + path);
        // Without a tag of its own, a request is known by its path. Responses can arrive in any
        // order, and the tag tells them apart.
        request->setTag(tag.empty() ? path : tag);
        request->setTarget(std::make_unique<RecordingTarget>(m_deliveries, m_destroyed));
        KQHttpClient::getInstance()->send(std::move(request), priority);
    }
    bool deliveredCount(size_t count) {
        return RunFramesUntil([&] { return m_deliveries.size() >= count; });
    }
    // Waits until the server has seen the requests, then lets their replies come back.
    void waitForServer(size_t requests, std::chrono::milliseconds settle = 200ms) {
        // Polls for at most 5000 sleeps of 1 ms and runs no frame, so finished responses pile up
        // undelivered. The tests about order and shutdown depend on that.
        for (int i = 0; i < 5000 && m_server.requests().size() < requests; ++i) {
            std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(settle);
    }

    LoopbackServer m_server;
    std::vector<Delivery> m_deliveries;
    int m_destroyed = 0;
};

TEST_F(KQHttpClientTest, TheSuccessRuleIsStatus200AfterACompleteTransfer) {
    const struct {
        const char* path;
        LoopbackServer::Reply reply;
        bool succeed;
        long status;
    } cases[] = {
        {"/ok", LoopbackServer::Status(200, "fine"), true, 200},
        {"/no-content", LoopbackServer::Status(204), false, 204},
        {"/missing", LoopbackServer::Status(404, "nothing"), false, 404},
        {"/broken", LoopbackServer::Status(500, "{\"content\":\"\"}"), false, 500},
    };
    for (const auto& c : cases) {
        m_server.reply(c.path, c.reply);
        send(KQHttpRequestType::GET, c.path);
    }
    // The four requests run at the same time and come back one per frame, so several frames are
    // needed.
    ASSERT_TRUE(deliveredCount(4));
    for (const auto& c : cases) {
        // Looked up by tag, since the order of delivery is not fixed.
        const auto found = std::find_if(m_deliveries.begin(), m_deliveries.end(),
                                        [&](const Delivery& d) { return d.tag == c.path; });
        ASSERT_NE(found, m_deliveries.end()) << c.path;
        EXPECT_EQ(found->succeed, c.succeed) << c.path;
        EXPECT_EQ(found->status, c.status) << c.path;
        // The error text is empty exactly when the request succeeded. A 204 is no exception and
        // has a text.
        EXPECT_EQ(found->error.empty(), c.succeed) << c.path;
    }
    // The targets are already gone here: the client releases a target together with its delivery
    // and keeps none for later.
    EXPECT_EQ(m_destroyed, 4);
}

TEST_F(KQHttpClientTest, MethodsReachTheServerWithTheirBodies) {
    for (const char* path : {"/get", "/post", "/put", "/delete"}) {
        m_server.reply(path, LoopbackServer::Status(200, "ok"));
    }
    send(KQHttpRequestType::GET, "/get");
    send(KQHttpRequestType::POST, "/post");
    send(KQHttpRequestType::PUT, "/put");
    send(KQHttpRequestType::DELETE, "/delete");
    ASSERT_TRUE(deliveredCount(4));
    for (const LoopbackServer::Request& request : m_server.requests()) {
        // The list may be in any order, so the path expected is derived from the method of each
        // request.
        EXPECT_EQ("/" + std::string(request.method == "GET"    ? "get"
                                    : request.method == "POST" ? "post"
                                    : request.method == "PUT"  ? "put"
                                                               : "delete"),
                  request.path);
        const bool hasBody = request.method == "POST" || request.method == "PUT";
        // A body had been set for GET and DELETE as well, but these two must reach the server
        // without it.
        EXPECT_EQ(request.body, hasBody ? "body of " + request.path : "") << request.method;
    }
    for (const Delivery& delivery : m_deliveries) {
        EXPECT_TRUE(delivery.succeed) << delivery.tag;
    }
}

TEST_F(KQHttpClientTest, GetFollowsARedirectAndPostDoesNot) {
    LoopbackServer::Reply redirect;
    redirect.redirectTo = "/target";
    m_server.reply("/moved", redirect);
    m_server.reply("/target", LoopbackServer::Status(200, "arrived"));
    send(KQHttpRequestType::GET, "/moved", 0, "get");
    // Waiting between the two sends fixes the positions: index 0 is the GET and index 1 the POST.
    ASSERT_TRUE(deliveredCount(1));
    send(KQHttpRequestType::POST, "/moved", 0, "post");
    ASSERT_TRUE(deliveredCount(2));
    EXPECT_TRUE(m_deliveries[0].succeed);
    EXPECT_EQ(m_deliveries[0].body, "arrived");
    EXPECT_FALSE(m_deliveries[1].succeed);
    // The POST ends with the redirect itself. Its 302 is a complete reply, but it is not 200 and
    // so fails.
    EXPECT_EQ(m_deliveries[1].status, 302);
}

TEST_F(KQHttpClientTest, TransportFailuresFailWithoutAStatus) {
    // 4000 bytes stay below the limit of 4096 set further down, so this one can fail only because
    // it breaks off.
    LoopbackServer::Reply cut = LoopbackServer::Status(200, std::string(4000, 'x'));
    cut.cutHalfway = true;
    m_server.reply("/cut", cut);
    m_server.reply("/big", LoopbackServer::Status(200, std::string(5000, 'y')));
    LoopbackServer::Reply slow = LoopbackServer::Status(200, "late");
    slow.delay = 2500ms;
    m_server.reply("/slow", slow);
    // Lies between the two reply sizes, 4000 and 5000, so only "/big" goes over it.
    KQHttpClient::getInstance()->setMaxReplyBytes(4096);
    // One second, well under the 2500 ms that "/slow" waits before it answers.
    KQHttpClient::getInstance()->setTimeoutForRead(1);
    send(KQHttpRequestType::GET, "/cut");
    send(KQHttpRequestType::GET, "/big");
    send(KQHttpRequestType::GET, "/slow");
    auto request = std::make_unique<KQHttpRequest>();
    request->setRequestType(KQHttpRequestType::GET);
    // No server is expected on this port, so the connection itself is refused.
    request->setUrl("http://127.0.0.1:1/closed");
    request->setTag("/refused");
    request->setTarget(std::make_unique<RecordingTarget>(m_deliveries, m_destroyed));
    KQHttpClient::getInstance()->send(std::move(request), 0);
    ASSERT_TRUE(deliveredCount(4));
    for (const Delivery& delivery : m_deliveries) {
        EXPECT_FALSE(delivery.succeed) << delivery.tag;
        // No status is reported even where the server had sent one: "/big" came with 200 and still
        // shows -1.
        EXPECT_EQ(delivery.status, -1) << delivery.tag;
        EXPECT_FALSE(delivery.error.empty()) << delivery.tag;
    }
    const auto big = std::find_if(m_deliveries.begin(), m_deliveries.end(),
                                  [](const Delivery& d) { return d.tag == "/big"; });
    ASSERT_NE(big, m_deliveries.end());
    EXPECT_EQ(big->error, "the reply is longer than 4096 bytes");
}

TEST_F(KQHttpClientTest, ARequestWithoutAMethodSucceedsWithoutATransfer) {
    send(KQHttpRequestType::UNKNOWN, "/never");
    // A null request is ignored. It brings no delivery and does not stay in the pending count,
    // which is zero at the end.
    KQHttpClient::getInstance()->send(nullptr, 0);
    ASSERT_TRUE(deliveredCount(1));
    EXPECT_TRUE(m_deliveries[0].succeed);
    // Success here does not imply a status of 200; without a transfer the status keeps its value
    // of -1.
    EXPECT_EQ(m_deliveries[0].status, -1);
    EXPECT_TRUE(m_server.requests().empty());
    EXPECT_EQ(KQHttpClient::getInstance()->getPendingCount(), 0);
}

TEST_F(KQHttpClientTest, ASmallerPriorityNumberIsServedFirst) {
    LoopbackServer::Reply busy = LoopbackServer::Status(200, "busy");
    busy.delay = 2000ms;
    m_server.reply("/busy", busy);
    LoopbackServer::Reply brief = LoopbackServer::Status(200, "brief");
    // Shorter than the 2000 ms of the others, so exactly one worker becomes free while the rest
    // are still occupied. The two waiting requests must then pass through it one after the other.
    brief.delay = 800ms;
    m_server.reply("/brief", brief);
    m_server.reply("/download", LoopbackServer::Status(200));
    m_server.reply("/post", LoopbackServer::Status(200));
    // One less than the number of workers; "/brief" takes the last. Together with the two that
    // wait this makes seven requests, which fits five workers.
    for (int i = 0; i < KQHttpClient::kWorkerCount - 1; ++i) {
        send(KQHttpRequestType::GET, "/busy");
    }
    send(KQHttpRequestType::GET, "/brief");
    // No extra wait, because the next two sends must be queued before "/brief" ends and frees its
    // worker.
    waitForServer(KQHttpClient::kWorkerCount, 0ms);
    // Every worker is busy: both wait, and the one freed worker takes priority 0.
    send(KQHttpRequestType::GET, "/download", 1);
    // Sent last but served first: priority 0 goes ahead of the 1 of the download.
    send(KQHttpRequestType::POST, "/post", 0);
    ASSERT_TRUE(deliveredCount(7));
    const std::vector<LoopbackServer::Request> seen = m_server.requests();
    ASSERT_EQ(seen.size(), 7u);
    // Indexes 0 to 4 are the requests that filled the workers, so 5 is the first one taken from
    // the queue.
    EXPECT_EQ(seen[5].path, "/post");
    EXPECT_EQ(seen[6].path, "/download");
}

TEST_F(KQHttpClientTest, OneResponsePerFrameInFinishingOrder) {
    LoopbackServer::Reply late = LoopbackServer::Status(200, "late");
    // Sent first but made to finish last, which separates the order of finishing from the order of
    // sending.
    late.delay = 900ms;
    m_server.reply("/r2", late);
    m_server.reply("/r0", LoopbackServer::Status(200, "first"));
    m_server.reply("/r1", LoopbackServer::Status(200, "second"));
    // Finishing order r0, r1, r2, with wide gaps; no frame runs meanwhile.
    send(KQHttpRequestType::GET, "/r2");
    send(KQHttpRequestType::GET, "/r0");
    waitForServer(2, 300ms);
    send(KQHttpRequestType::GET, "/r1");
    // By now "/r0" has had time to finish and still counts. The pending count falls when a
    // response is delivered, not when its transfer ends.
    EXPECT_EQ(KQHttpClient::getInstance()->getPendingCount(), 3);
    // Ample time for all three to finish before the first frame, even on a loaded machine.
    waitForServer(3, 1500ms);
    for (size_t frame = 1; frame <= 3; ++frame) {
        RunFrame();
        // All three responses are ready, yet each frame may hand over just one.
        EXPECT_EQ(m_deliveries.size(), frame);
    }
    ASSERT_EQ(m_deliveries.size(), 3u);
    EXPECT_EQ(m_deliveries[0].tag, "/r0");
    EXPECT_EQ(m_deliveries[1].tag, "/r1");
    EXPECT_EQ(m_deliveries[2].tag, "/r2");
    EXPECT_EQ(KQHttpClient::getInstance()->getPendingCount(), 0);
    // Paused while nothing is pending; a new request resumes the task.
    RunFrame();
    m_server.reply("/again", LoopbackServer::Status(200));
    send(KQHttpRequestType::GET, "/again");
    ASSERT_TRUE(deliveredCount(4));
    EXPECT_EQ(m_deliveries[3].tag, "/again");
}

TEST_F(KQHttpClientTest, ShutdownDropsEveryRequestWithoutACall) {
    LoopbackServer::Reply slow = LoopbackServer::Status(200, "late");
    slow.delay = 400ms;
    m_server.reply("/slow", slow);
    m_server.reply("/fast", LoopbackServer::Status(200));
    // Three more than there are workers, so some requests are in a transfer and others are still
    // queued when the client ends. With "/fast" this gives the worker count plus 4 as the number
    // of targets.
    for (int i = 0; i < KQHttpClient::kWorkerCount + 3; ++i) {
        send(KQHttpRequestType::GET, "/slow");
    }
    send(KQHttpRequestType::GET, "/fast", 5);
    // At least one transfer has begun, and the extra 200 ms stay below the 400 ms delay, so none
    // of the slow replies has come back yet.
    waitForServer(1);
    KQHttpClient::destroyInstance();
    // Queued and running requests alike: every target goes at once, on this thread.
    EXPECT_EQ(m_destroyed, KQHttpClient::kWorkerCount + 4);
    // The workers that were inside a transfer leave without delivering anything.
    std::this_thread::sleep_for(600ms);
    // The pause before this loop outlasts the slow replies. If a worker still passed on its
    // result, one of these frames would deliver it.
    for (int frame = 0; frame < 5; ++frame) {
        RunFrame();
    }
    EXPECT_TRUE(m_deliveries.empty());
    // A new client works.
    send(KQHttpRequestType::GET, "/fast");
    // Asking for the instance after the shutdown creates a fresh client, which has to start
    // workers and frames again.
    ASSERT_TRUE(deliveredCount(1));
    EXPECT_TRUE(m_deliveries[0].succeed);
}

TEST(KQHttpClientHttpsTest, TrustsTheServerThroughTheCASetting) {
    // Serves over HTTPS with a certificate that the client does not accept until it is given the
    // matching CA file.
    LoopbackServer server(true);
    server.reply("/secure", LoopbackServer::Status(200, "secret"));
    std::vector<Delivery> deliveries;
    int destroyed = 0;
    const auto get = [&](const std::string& tag) {
        auto request = std::make_unique<KQHttpRequest>();
        request->setRequestType(KQHttpRequestType::GET);
        request->setUrl(server.url() + "/secure");
        request->setTag(tag);
        request->setTarget(std::make_unique<RecordingTarget>(deliveries, destroyed));
        KQHttpClient::getInstance()->send(std::move(request), 0);
    };
    get("untrusted");
    // Waits for the first answer before the setting changes. This also fixes index 0 as the
    // request made without the CA file.
    ASSERT_TRUE(RunFramesUntil([&] { return deliveries.size() == 1; }));
    // The only difference between the two requests, and it applies to the client that is already
    // running.
    KQHttpClient::getInstance()->setCAFile(server.caFile());
    get("trusted");
    ASSERT_TRUE(RunFramesUntil([&] { return deliveries.size() == 2; }));
    EXPECT_FALSE(deliveries[0].succeed);
    // A refused certificate ends the transfer before any HTTP reply, so there is no status.
    EXPECT_EQ(deliveries[0].status, -1);
    EXPECT_TRUE(deliveries[1].succeed);
    EXPECT_EQ(deliveries[1].body, "secret");
}

// Ends the client from inside its own delivery.
class FinalizingTarget : public KQCallbackBase {
public:
    // Refers to a flag in the test, which can still be read when the target itself has gone.
    explicit FinalizingTarget(bool& called) : m_called(called) {}
    void onNetworkResponse(KQHttpClient*, KQHttpResponse*) override {
        m_called = true;
        // Runs while the client is in the middle of delivering to this target, so the client must
        // be able to return from the callback after its own shutdown.
        KQHttpClient::destroyInstance();
    }

private:
    bool& m_called;
};

TEST_F(KQHttpClientTest, ATargetMayEndTheClient) {
    m_server.reply("/last", LoopbackServer::Status(200));
    send(KQHttpRequestType::GET, "/last");
    bool called = false;
    auto request = std::make_unique<KQHttpRequest>();
    request->setRequestType(KQHttpRequestType::GET);
    request->setUrl(m_server.url() + "/last");
    request->setTarget(std::make_unique<FinalizingTarget>(called));
    KQHttpClient::getInstance()->send(std::move(request), 0);
    ASSERT_TRUE(RunFramesUntil([&] { return called; }));
    // Further frames show that nothing left over from the ended client is still called.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame();
    }
    // The other request went with the client, undelivered or delivered before it.
    EXPECT_EQ(m_destroyed, 1);
    // The two requests race. "/last" is recorded once if it comes back first and not at all if the
    // client ends before that. The destruction count is 1 either way, because the finalizing
    // target does not count itself.
    EXPECT_LE(m_deliveries.size(), 1u);
}

}  // namespace
