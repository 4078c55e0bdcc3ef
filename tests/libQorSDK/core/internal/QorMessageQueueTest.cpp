/*
 * Pins down the order and duplicate rules of the message queue on one thread. Messages are added,
 * then HandleMessages runs those that are ready in the order they came. A non-zero code can be
 * pending once, a message that is not ready stays queued with its code, and one added during a
 * drain waits for the next. Handled messages note their names in m_handled, which the tests
 * compare, while the captured log shows what was refused.
 */
#include "libQorSDK/core/internal/QorMessageQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

// Notes its name when handled; waits while not ready.
class NamedMessage : public IQorMessage {
public:
    // Code 0, the default, opts out of the duplicate check.
    NamedMessage(std::vector<std::string>* handled, std::string name, int code = 0,
                 bool ready = true)
        : m_handled(handled), m_name(std::move(name)), m_ready(ready) {
        SetUniqueCode(code);
    }
    void Handle() override { m_handled->push_back(m_name); }
    bool ReadyForHandle() override { return m_ready; }
    void SetReady(bool ready) { m_ready = ready; }

private:
    // Borrowed from the fixture and touched only in Handle.
    std::vector<std::string>* m_handled;
    std::string m_name;
    bool m_ready;
};

class QorMessageQueueTest : public ::testing::Test {
protected:
    std::shared_ptr<NamedMessage> message(const std::string& name, int code = 0,
                                          bool ready = true) {
        return std::make_shared<NamedMessage>(&m_handled, name, code, ready);
    }

    testing_support::LogCapture m_log;
    QorMessageQueue m_queue;
    std::vector<std::string> m_handled;
};

TEST_F(QorMessageQueueTest, ASecondPendingCopyOfACodeIsDroppedUntilTheFirstIsHandled) {
    m_queue.AddMessage(message("first", 99999));
    m_queue.AddMessage(message("second", 99999));
    m_queue.AddMessage(message("other", 88888));
    // The refusal happens on adding, before any drain: one line for "second" and none for "other",
    // whose code differs.
    EXPECT_EQ(m_log.lines(),
              (std::vector<testing_support::LogLine>{{0, "Duplicate message: 99999\r\n"}}));
    m_queue.HandleMessages();
    EXPECT_EQ(m_handled, (std::vector<std::string>{"first", "other"}));

    // With "first" handled, code 99999 is free again, so this adds no second log line.
    m_queue.AddMessage(message("third", 99999));
    m_queue.HandleMessages();
    EXPECT_EQ(m_handled.back(), "third");
    EXPECT_EQ(m_log.lines().size(), 1u);
}

TEST_F(QorMessageQueueTest, MessagesWithCodeZeroAreAllKept) {
    for (int i = 0; i < 5; ++i) {
        m_queue.AddMessage(message("m" + std::to_string(i)));
    }
    m_queue.AddFunction([this] { m_handled.push_back("function"); });
    m_queue.HandleMessages();
    EXPECT_EQ(m_handled, (std::vector<std::string>{"m0", "m1", "m2", "m3", "m4", "function"}));
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(QorMessageQueueTest, AMessageThatIsNotReadyWaitsAndKeepsItsCode) {
    auto a = message("A", 7, false);
    m_queue.AddMessage(a);
    m_queue.AddMessage(message("B"));
    m_queue.AddMessage(message("C"));
    m_queue.HandleMessages();
    // B and C overtake A, which stays queued instead of blocking those behind it.
    EXPECT_EQ(m_handled, (std::vector<std::string>{"B", "C"}));

    m_queue.AddMessage(message("A again", 7));
    EXPECT_TRUE(m_log.contains("Duplicate message: 7"));
    m_queue.HandleMessages();
    EXPECT_EQ(m_handled.size(), 2u);

    a->SetReady(true);
    m_queue.AddMessage(message("D"));
    m_queue.HandleMessages();
    // A has kept its place ahead of D, and the refused "A again" does not appear.
    EXPECT_EQ(m_handled, (std::vector<std::string>{"B", "C", "A", "D"}));
}

TEST_F(QorMessageQueueTest, AMessageAddedByAHandlerRunsAtTheNextDrain) {
    m_queue.AddFunction([this] {
        m_handled.push_back("outer");
        m_queue.AddFunction([this] { m_handled.push_back("inner"); });
    });
    m_queue.HandleMessages();
    // A drain that also took new arrivals would already show "inner" here.
    EXPECT_EQ(m_handled, std::vector<std::string>{"outer"});
    m_queue.HandleMessages();
    EXPECT_EQ(m_handled, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(QorMessageQueueTest, AHandlerMayQueueItsOwnCodeAgain) {
    // The handled copy has left the queue, so a re-queued copy is not a duplicate.
    auto repeat = std::make_shared<NamedMessage>(&m_handled, "repeat", 5);
    // This function is queued ahead of "first", so it adds "repeat" while "first" is still to run
    // in the same drain. Messages taken into a drain no longer count as pending, so the shared
    // code 5 is accepted and "repeat" runs in the second drain.
    m_queue.AddFunction([this, repeat] { m_queue.AddMessage(repeat); });
    m_queue.AddMessage(message("first", 5));
    m_queue.HandleMessages();
    m_queue.HandleMessages();
    EXPECT_EQ(m_handled, (std::vector<std::string>{"first", "repeat"}));
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(QorMessageQueueTest, EmptyFunctionsAndNullMessages) {
    m_queue.AddFunction(nullptr);
    // This passes only if the empty function is not called.
    m_queue.HandleMessages();
    m_queue.AddMessage(nullptr);
    EXPECT_TRUE(m_log.contains("null message refused", 2));
    m_queue.HandleMessages();
    EXPECT_TRUE(m_handled.empty());
}

TEST_F(QorMessageQueueTest, AHandledMessageIsReleasedAfterItsRun) {
    auto tracked = message("tracked");
    // Watches the message without owning it. Once tracked has been moved into the queue, expiry
    // shows that the queue has let go of it.
    std::weak_ptr<NamedMessage> watch = tracked;
    m_queue.AddMessage(std::move(tracked));
    m_queue.HandleMessages();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
