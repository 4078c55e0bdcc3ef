/*
 * Loads the message queue from six worker threads: through the facade's SafeAsyncCall, by adding
 * during concurrent drains, and with messages that share one code. Workers only add, while the
 * test's own thread does the draining, so handlers run there and can use plain ints. Each test
 * joins its workers before the last drain, so nothing can arrive after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "libQorSDK/core/internal/QorMessageQueue.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/LogCapture.h"

namespace {

constexpr int kWorkers = 6;
constexpr int kCallsEach = 200;

TEST(QorMessageQueueThreadTest, FunctionsFromWorkersRunOnlyAtTheNextDrainOnTheMainThread) {
    QorSDKUtil facade;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Touched by the handlers only, which all run on this thread.
    int ran = 0;
    std::set<std::thread::id> handlerThreads;

    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < kCallsEach; ++i) {
                facade.SafeAsyncCall([&] {
                    ++ran;
                    handlerThreads.insert(std::this_thread::get_id());
                });
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // All workers have finished, so a function run in place by SafeAsyncCall would already have
    // raised the count.
    EXPECT_EQ(ran, 0);
    facade.HandleMessages();
    EXPECT_EQ(ran, kWorkers * kCallsEach);
    EXPECT_EQ(handlerThreads, std::set<std::thread::id>{mainThread});
}

TEST(QorMessageQueueThreadTest, DrainingWhileWorkersAddLosesAndRepeatsNothing) {
    QorMessageQueue queue;
    std::vector<int> seen(kWorkers * kCallsEach, 0);
    std::atomic<int> finished{0};

    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kCallsEach; ++i) {
                // Gives each call its own slot: worker 2 with i = 5 gets 2 * 200 + 5 = 405. A lost
                // function leaves 0 there and a repeated one leaves 2.
                const int index = w * kCallsEach + i;
                queue.AddFunction([&seen, index] { ++seen[index]; });
            }
            ++finished;
        });
    }
    while (finished.load() < kWorkers) {
        queue.HandleMessages();
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Takes the functions that were added after the loop's last drain had begun.
    queue.HandleMessages();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), kWorkers * kCallsEach);
}

TEST(QorMessageQueueThreadTest, DuplicatesFromManyThreadsLeaveOneCopy) {
    testing_support::LogCapture log;
    QorMessageQueue queue;
    int ran = 0;
    // Each worker adds a separate object, so only the shared code makes them duplicates.
    class Upload : public IQorMessage {
    public:
        explicit Upload(int* ran) : m_ran(ran) { SetUniqueCode(99999); }
        void Handle() override { ++*m_ran; }

    private:
        int* m_ran;
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&] { queue.AddMessage(std::make_shared<Upload>(&ran)); });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    queue.HandleMessages();
    EXPECT_EQ(ran, 1);
    // Six adds with one copy kept leave five refusals, one line each.
    EXPECT_EQ(log.lines().size(), static_cast<std::size_t>(kWorkers - 1));
}

}  // namespace
