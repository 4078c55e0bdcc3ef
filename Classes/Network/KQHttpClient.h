#pragma once
// The one HTTP transport of the game. Requests are sent with a priority (smaller first);
// five worker threads take them from a priority queue and perform them with libcurl (one
// easy handle per transfer). Finished responses travel to the main thread through the SDK's
// message queue and are handed to their request's target by a task on the engine's
// scheduler, at most one per frame, in the order the workers finished them. The task is
// paused while no request is pending.
//
// Main thread only: getInstance, destroyInstance, send, the settings; targets run there too.
// Shutdown drops queued requests and undelivered responses with their targets, without a
// call, stops the running transfers and joins the workers, waiting at most
// kShutdownWaitSeconds: a worker still busy after that (stuck in a call libcurl cannot
// break) is left to end alone; it holds the shared state and frees only its own response.
//
//   KQHttpClient::getInstance()->send(std::move(request), 0);

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Classes/Network/CURLRaii.h"
#include "Classes/Network/KQHttpRequest.h"
#include "engine/Object.h"

class KQHttpResponse;

class KQHttpClient : public engine::Object {
public:
    static constexpr int kWorkerCount = 5;
    static constexpr int kShutdownWaitSeconds = 2;

    // The client, created (and its workers started) on first use.
    static KQHttpClient* getInstance();
    // Stops the client; nothing is delivered afterwards. Nothing when there is none.
    static void destroyInstance();

    // Takes the request; a null one is ignored.
    void send(std::unique_ptr<KQHttpRequest> request, int priority);

    // Settings of the transfers that start afterwards; seconds.
    void setTimeoutForConnect(long seconds);
    void setTimeoutForRead(long seconds);
    // PEM certificates to trust in place of the system's; empty restores the system's.
    void setCAFile(const std::string& path);
    // Replies longer than this fail.
    void setMaxReplyBytes(std::size_t bytes);

    // Requests sent and not yet handed to their target.
    int getPendingCount() const { return m_iPendingCount; }

    // The per-frame task: hands out the oldest finished response.
    void dispatchResponseCallbacks(float dt);

    using Inbox = std::deque<std::unique_ptr<KQHttpResponse>>;

private:
    struct Shared;

    KQHttpClient();
    ~KQHttpClient() override;
    void initThreadVariables();
    void shutdown();
    // A worker's loop, until shutdown.
    static void runWorker(std::shared_ptr<Shared> shared, long index);

    std::shared_ptr<Shared> m_pShared;
    std::vector<std::thread> m_kWorkers;
    // Responses that arrived through the message queue, oldest first.
    std::shared_ptr<Inbox> m_pInbox;
    std::unordered_map<std::uint64_t, std::unique_ptr<KQCallbackBase>> m_kTargets;
    std::uint64_t m_uNextSerial = 1;
    int m_iPendingCount = 0;
};
