/*
 * Checks the event bus: listeners register a function under an event id, and a dispatch calls the
 * functions of that id in order and returns a number. A listener takes its functions off the bus
 * when told to stop, when cleared and when destroyed. The bus is one shared object that remembers
 * an id after its listeners have gone, which the return values make visible.
 */
#include "libQorSDK/core/internal/QorEventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libQorSDK/core/internal/QorEventListener.h"
#include "support/LogCapture.h"

namespace {

// The bus lives for the process: each test takes ids of its own.
enum TestIds {
    // The values count up from here, and some tests spell them out in expected log lines (kStopped
    // is 30002, kOverwritten 30003), so add new ids at the end.
    kNeverRegistered = 30001,
    kStopped,
    kOverwritten,
    kOrdered,
    kDestroyed,
    kCleared,
    kDuringDispatch,
    kPayload,
};

class PayloadEvent : public QorEvent {
public:
    // The id is fixed here, so a function listening on kPayload can tell the type of the event
    // from its id.
    explicit PayloadEvent(std::string text) : QorEvent(kPayload), m_text(std::move(text)) {}
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

int Dispatch(int id) {
    return QorEventManager::GetInstance()->DispatchEvent(QorEvent(id));
}

TEST(QorEventManagerTest, AnIdNobodyRegisteredGivesZeroAStoppedOneGivesOne) {
    testing_support::LogCapture log;
    EXPECT_EQ(Dispatch(kNeverRegistered), 0);

    int calls = 0;
    QorEventListener listener;
    listener.ListenOnEvent(kStopped, [&calls](const QorEvent&) { ++calls; });
    EXPECT_EQ(Dispatch(kStopped), 1);
    listener.StopListen(kStopped);
    // The result says whether the id has ever been registered, not whether a function was called:
    // it is still 1 with nobody listening.
    EXPECT_EQ(Dispatch(kStopped), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.lines().empty());

    // The first stop was silent; stopping again finds nothing to remove and logs a line.
    listener.StopListen(kStopped);
    EXPECT_EQ(log.lines(),
              (std::vector<testing_support::LogLine>{{2, "No listeners found for event 30002"}}));
}

TEST(QorEventManagerTest, ListeningTwiceOnAnIdKeepsOnlyTheSecondFunction) {
    testing_support::LogCapture log;
    std::vector<std::string> calls;
    QorEventListener listener;
    listener.ListenOnEvent(kOverwritten, [&calls](const QorEvent&) { calls.push_back("first"); });
    // A listener has one function for each id, so this replaces the first and logs that it did.
    listener.ListenOnEvent(kOverwritten, [&calls](const QorEvent&) { calls.push_back("second"); });
    Dispatch(kOverwritten);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_EQ(log.lines(), (std::vector<testing_support::LogLine>{
                               {2, "Will overwrite an event listener for event 30003"}}));
}

TEST(QorEventManagerTest, ListenersAreCalledInRegistrationOrderWithThePayload) {
    std::vector<std::string> calls;
    QorEventListener first;
    QorEventListener second;
    QorEventListener third;
    // The registration order differs on purpose from the order of declaration, so the expected
    // result can come only from the former.
    second.ListenOnEvent(kOrdered, [&calls](const QorEvent&) { calls.push_back("second"); });
    first.ListenOnEvent(kOrdered, [&calls](const QorEvent&) { calls.push_back("first"); });
    third.ListenOnEvent(kOrdered, [&calls](const QorEvent&) { calls.push_back("third"); });
    Dispatch(kOrdered);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first", "third"}));

    std::string seen;
    first.ListenOnEvent(kPayload, [&seen](const QorEvent& event) {
        // The downcast relies on kPayload being dispatched only with a PayloadEvent; the event
        // arrives by reference, so its text is still there.
        seen = static_cast<const PayloadEvent&>(event).text();
    });
    EXPECT_EQ(QorEventManager::GetInstance()->DispatchEvent(PayloadEvent("crystals")), 1);
    EXPECT_EQ(seen, "crystals");
}

TEST(QorEventManagerTest, ADestroyedListenerIsNeverCalledAgain) {
    int calls = 0;
    auto listener = std::make_unique<QorEventListener>();
    listener->ListenOnEvent(kDestroyed, [&calls](const QorEvent&) { ++calls; });
    // A second id on the same listener shows that its destruction removes all its registrations,
    // not just one.
    listener->ListenOnEvent(kCleared, [&calls](const QorEvent&) { ++calls; });
    listener.reset();
    EXPECT_EQ(Dispatch(kDestroyed), 1);
    EXPECT_EQ(Dispatch(kCleared), 1);
    EXPECT_EQ(calls, 0);

    QorEventListener cleared;
    cleared.ListenOnEvent(kCleared, [&calls](const QorEvent&) { ++calls; });
    // Here the listener itself stays alive, so only the explicit clearing can have removed the
    // function.
    cleared.ClearEventConnection();
    Dispatch(kCleared);
    EXPECT_EQ(calls, 0);
}

TEST(QorEventManagerTest, ChangesDuringADispatchCountFromTheNextOne) {
    std::vector<std::string> calls;
    QorEventListener late;
    auto doomed = std::make_unique<QorEventListener>();
    QorEventListener changer;
    changer.ListenOnEvent(kDuringDispatch, [&](const QorEvent&) {
        calls.push_back("changer");
        // doomed is null after the first dispatch, so the change is made once and late is not
        // registered again.
        if (doomed) {
            // doomed registered after changer, so its turn has not yet come when it is destroyed.
            // The running dispatch must skip it at once, while late, added during the same
            // dispatch, has to wait for the next.
            doomed.reset();
            late.ListenOnEvent(kDuringDispatch,
                               [&calls](const QorEvent&) { calls.push_back("late"); });
        }
    });
    doomed->ListenOnEvent(kDuringDispatch,
                          [&calls](const QorEvent&) { calls.push_back("doomed"); });
    Dispatch(kDuringDispatch);
    EXPECT_EQ(calls, std::vector<std::string>{"changer"});
    Dispatch(kDuringDispatch);
    EXPECT_EQ(calls, (std::vector<std::string>{"changer", "changer", "late"}));
}

// Subclasses reach registration through the virtual slot.
class CountingListener : public QorEventListener {
public:
    void ListenOnEvent(int id, const QorEventCallback& callback) override {
        ++registrations;
        // The qualified name calls the base version; an unqualified call would come back here
        // without end.
        QorEventListener::ListenOnEvent(id, callback);
    }
    int registrations = 0;
};

TEST(QorEventManagerTest, ListenOnEventIsVirtual) {
    CountingListener counting;
    // Calling through a reference to the base reaches the counter only if ListenOnEvent is
    // virtual.
    QorEventListener& base = counting;
    base.ListenOnEvent(kPayload, [](const QorEvent&) {});
    EXPECT_EQ(counting.registrations, 1);
}

}  // namespace
