/*
 * Runs HTTP requests on worker threads and hands the responses to their targets on the main
 * thread. send files the target under the request's serial number and puts the request on a shared
 * heap; a worker takes it, performs it with libcurl and posts the response through the SDK's
 * message queue into the inbox, from which dispatchResponseCallbacks calls the target. Targets,
 * inbox and pending count have no lock and belong to the main thread, while requestMutex guards
 * what the workers read. destroyInstance stops the workers and drops what is undelivered.
 */
#include "KQHttpClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "Classes/Network/KQHttpResponse.h"
#include "engine/Rc.h"
#include "engine/Scheduler.h"
#include "libQorSDK/core/internal/IQorMessage.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorMessageQueue.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

constexpr const char* kDispatchTask = "dispatchResponseCallbacks";

KQHttpClient*& Instance() {
    static KQHttpClient* instance = nullptr;
    return instance;
}

struct KQHttpRequestWithPrior {
    std::unique_ptr<KQHttpRequest> request;
    int priority = 0;
};

// Heap order: the smallest priority number on top. Equal priorities keep no order.
struct KQHttpRequestCmp {
    // The standard heap puts the greatest element on top, so the comparison is reversed: between
    // priorities 0 and 1, the 1 counts as less and the 0 comes out first.
    bool operator()(const KQHttpRequestWithPrior& a, const KQHttpRequestWithPrior& b) const {
        return a.priority > b.priority;
    }
};

// Carries a finished response to the main thread; dropped there when the client is gone.
class ResponseMessage : public IQorMessage {
public:
    ResponseMessage(std::weak_ptr<KQHttpClient::Inbox> inbox,
                    std::unique_ptr<KQHttpResponse> response)
        : m_pInbox(std::move(inbox)), m_pResponse(std::move(response)) {}
    void Handle() override {
        if (std::shared_ptr<KQHttpClient::Inbox> inbox = m_pInbox.lock()) {
            inbox->push_back(std::move(m_pResponse));
        }
    }

private:
    std::weak_ptr<KQHttpClient::Inbox> m_pInbox;
    std::unique_ptr<KQHttpResponse> m_pResponse;
};

}  // namespace

// What the workers share with the client. Each worker holds it, so it lives until the last
// worker has left its loop, however long the client is gone.
struct KQHttpClient::Shared {
    // Workers not yet out of their loop, under runningMutex; workerLeft tells the client.
    std::mutex runningMutex;
    std::condition_variable workerLeft;
    int running = 0;

    std::mutex requestMutex;
    std::condition_variable requestReady;
    // Under requestMutex: the queue, the exit flag and the settings.
    std::vector<KQHttpRequestWithPrior> requests;
    bool exit = false;
    CURLRaii::Settings settings;
    // Set with exit; read by running transfers without the lock.
    std::atomic<bool> abort{false};
    QorMessageQueue* mainThread = nullptr;
    std::weak_ptr<Inbox> inbox;
};

void KQHttpClient::runWorker(std::shared_ptr<Shared> shared, long index) {
    QorLog(0, "network thread index %ld\n", index);
    // Its destructor counts the worker out on return from the loop. The shared pointer is a
    // parameter and outlives this local, so the mutex still exists while it is unlocked.
    struct Leaving {
        Shared& shared;
        ~Leaving() {
            std::lock_guard<std::mutex> lock(shared.runningMutex);
            --shared.running;
            shared.workerLeft.notify_all();
        }
    } leaving{*shared};
    for (;;) {
        std::unique_ptr<KQHttpRequest> request;
        CURLRaii::Settings settings;
        {
            std::unique_lock<std::mutex> lock(shared->requestMutex);
            shared->requestReady.wait(lock,
                                      [&] { return shared->exit || !shared->requests.empty(); });
            // Tested before the queue is touched: after shutdown no further request is started.
            if (shared->exit) {
                return;
            }
            std::pop_heap(shared->requests.begin(), shared->requests.end(), KQHttpRequestCmp());
            request = std::move(shared->requests.back().request);
            shared->requests.pop_back();
            settings = shared->settings;
        }
        auto response = std::make_unique<KQHttpResponse>(std::move(request));
        // Performed without the lock, so other workers can fetch requests and send does not wait
        // for a transfer.
        CURLRaii().perform(*response, settings, shared->abort);
        std::lock_guard<std::mutex> lock(shared->requestMutex);
        // After shutdown the response (with no target) is freed here, on the worker.
        if (!shared->exit) {
            // The lock is held during AddMessage. Once shutdown has set exit under the same lock,
            // no worker uses the message queue pointer again.
            shared->mainThread->AddMessage(
                std::make_shared<ResponseMessage>(shared->inbox, std::move(response)));
        }
    }
}

KQHttpClient* KQHttpClient::getInstance() {
    if (Instance() == nullptr) {
        Instance() = new KQHttpClient();
    }
    return Instance();
}

void KQHttpClient::destroyInstance() {
    // The pointer is cleared first, so code run during shutdown cannot get the ending client from
    // getInstance. release may leave the object alive for a moment when a dispatch still holds it.
    KQHttpClient* client = std::exchange(Instance(), nullptr);
    if (client != nullptr) {
        client->shutdown();
        client->release();
    }
}

KQHttpClient::KQHttpClient()
    : m_pShared(std::make_shared<Shared>()), m_pInbox(std::make_shared<Inbox>()) {
    // A static, so libcurl is initialised once per process even if the client is built again, and
    // before any worker could use it.
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (global != CURLE_OK) {
        QorLog(2, "KQHttpClient, libcurl did not initialise: %s", curl_easy_strerror(global));
    }
    engine::Scheduler::shared().schedule(
        this, kDispatchTask, [this](float dt) { dispatchResponseCallbacks(dt); }, 0,
        engine::Scheduler::kForever, 0, true);
    initThreadVariables();
}

KQHttpClient::~KQHttpClient() = default;

void KQHttpClient::initThreadVariables() {
    m_pShared->mainThread = QorSDKUtil::getInstance()->GetMessageQueue();
    m_pShared->inbox = m_pInbox;
    // Set to the full count before the first thread starts, so a worker that leaves early cannot
    // make the count wrong.
    m_pShared->running = kWorkerCount;
    for (long index = 0; index < kWorkerCount; ++index) {
        m_kWorkers.emplace_back(runWorker, m_pShared, index);
    }
}

void KQHttpClient::shutdown() {
    engine::Scheduler::shared().unschedule(this, kDispatchTask);
    std::vector<KQHttpRequestWithPrior> queued;
    {
        std::lock_guard<std::mutex> lock(m_pShared->requestMutex);
        m_pShared->exit = true;
        m_pShared->abort = true;
        // Taken out under the lock but destroyed later, outside it, so freeing the requests does
        // not hold up the workers.
        queued.swap(m_pShared->requests);
    }
    m_pShared->requestReady.notify_all();
    bool left = false;
    {
        std::unique_lock<std::mutex> lock(m_pShared->runningMutex);
        left = m_pShared->workerLeft.wait_for(lock, std::chrono::seconds(kShutdownWaitSeconds),
                                              [this] { return m_pShared->running == 0; });
    }
    // Joined, a worker has also run its thread's exit handlers (OpenSSL's among them).
    for (std::thread& worker : m_kWorkers) {
        // A std::thread destroyed while neither joined nor detached ends the program. A detached
        // worker can finish alone because it holds Shared itself and the inbox only weakly.
        if (left) {
            worker.join();
        } else {
            worker.detach();
        }
    }
    if (!left) {
        QorLog(2, "KQHttpClient, a network worker is still busy at shutdown; it ends alone");
    }
    queued.clear();
    m_pInbox->clear();
    m_kTargets.clear();
    m_iPendingCount = 0;
}

void KQHttpClient::send(std::unique_ptr<KQHttpRequest> request, int priority) {
    if (!request) {
        return;
    }
    request->setSerial(m_uNextSerial++);
    // The target stays behind on this side, so a worker neither calls nor destroys it.
    if (std::unique_ptr<KQCallbackBase> target = request->takeTarget()) {
        m_kTargets.emplace(request->getSerial(), std::move(target));
    }
    // Counts requests without a target too, since their responses also pass through the inbox.
    ++m_iPendingCount;
    {
        std::lock_guard<std::mutex> lock(m_pShared->requestMutex);
        m_pShared->requests.push_back({std::move(request), priority});
        std::push_heap(m_pShared->requests.begin(), m_pShared->requests.end(), KQHttpRequestCmp());
    }
    m_pShared->requestReady.notify_one();
    engine::Scheduler::shared().resumeTarget(this);
}

// Like the other setters, this affects requests a worker takes from now on; a running transfer
// keeps its own copy of the settings.
void KQHttpClient::setTimeoutForConnect(long seconds) {
    std::lock_guard<std::mutex> lock(m_pShared->requestMutex);
    m_pShared->settings.connectTimeoutSeconds = seconds;
}

void KQHttpClient::setTimeoutForRead(long seconds) {
    std::lock_guard<std::mutex> lock(m_pShared->requestMutex);
    m_pShared->settings.totalTimeoutSeconds = seconds;
}

void KQHttpClient::setCAFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_pShared->requestMutex);
    m_pShared->settings.caFile = path;
}

void KQHttpClient::setMaxReplyBytes(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(m_pShared->requestMutex);
    m_pShared->settings.maxReplyBytes = bytes;
}

void KQHttpClient::dispatchResponseCallbacks(float) {
    // A target may end the client (Finalize); it goes after this call then.
    const engine::Rc<KQHttpClient> keep(this);
    // One response per call: three that arrive together take three dispatches, which spreads the
    // work of their targets.
    if (!m_pInbox->empty()) {
        std::unique_ptr<KQHttpResponse> response = std::move(m_pInbox->front());
        m_pInbox->pop_front();
        // Counted down before the target runs: a target that ends the client resets the count to
        // 0, and a later decrement would make it -1.
        --m_iPendingCount;
        auto target = m_kTargets.find(response->getHttpRequest()->getSerial());
        if (target != m_kTargets.end()) {
            // Out of the table first: the call may send new requests.
            std::unique_ptr<KQCallbackBase> callback = std::move(target->second);
            m_kTargets.erase(target);
            callback->onNetworkResponse(this, response.get());
        }
    }
    // Dispatching rests until send resumes it. A target may have sent a new request, which keeps
    // the count above 0, or ended the client, whose task is then already unscheduled.
    if (m_iPendingCount == 0 && Instance() == this) {
        engine::Scheduler::shared().pauseTarget(this);
    }
}
