/*
 * Two stress tests use the process-wide event manager from several threads at once. In the first,
 * six threads register and dispatch on ids of their own, so the exact number of calls can be
 * checked. In the second, one thread keeps dispatching a single id while the main thread adds and
 * drops listeners on it, and the check is that dispatches still arrive afterwards.
 */
#include "libQorSDK/core/internal/QorEventManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "libQorSDK/core/internal/QorEventListener.h"

namespace {

// Ids of their own, so that other tests' registrations in this process do not interfere.
constexpr int kFirstId = 31000;
constexpr int kThreads = 6;
constexpr int kRounds = 100;

TEST(QorEventManagerThreadTest, ThreadsRegisterAndDispatchTheirOwnIdsAtOnce) {
    std::vector<int> calls(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&calls, t] {
            for (int round = 0; round < kRounds; ++round) {
                // A new listener each round: were an earlier registration still active, its
                // callback would run again and the count would pass kRounds.
                QorEventListener listener;
                // Thread t writes calls[t] alone and the vector is not resized, so plain ints need
                // no lock.
                listener.ListenOnEvent(kFirstId + t, [&calls, t](const QorEvent&) { ++calls[t]; });
                QorEventManager::GetInstance()->DispatchEvent(QorEvent(kFirstId + t));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(calls[t], kRounds) << "thread " << t;
    }
}

TEST(QorEventManagerThreadTest, ListenersComeAndGoWhileAnotherThreadDispatches) {
    constexpr int id = kFirstId + 100;
    std::atomic<int> calls{0};
    std::atomic<bool> done{false};
    // Declared after calls, so it disconnects before the counter it refers to is gone.
    boost::signals2::scoped_connection counting = QorEventManager::GetInstance()->addEventCallback(
        id, [&calls](const QorEvent&) { ++calls; });
    std::thread dispatcher([&] {
        while (!done.load()) {
            QorEventManager::GetInstance()->DispatchEvent(QorEvent(id));
        }
    });
    // Overlap the registrations with dispatches that are known to be running.
    while (calls.load() == 0) {
        std::this_thread::yield();
    }
    for (int round = 0; round < kRounds; ++round) {
        QorEventListener listener;
        listener.ListenOnEvent(id, [](const QorEvent&) {});
    }
    // The count must move past this snapshot; if dispatching had stalled, the loop below would not
    // end.
    const int before = calls.load();
    while (calls.load() == before) {
        std::this_thread::yield();
    }
    done = true;
    dispatcher.join();
}

}  // namespace
