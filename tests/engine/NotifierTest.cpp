/*
 * Exercises the shared notifier with handlers that append to m_heard, so the expected lists show
 * both who was called and in what order. The fixture owns three observers and purges the engine's
 * shared state before and after each test. A live object count above zero after the last purge
 * fails the test.
 */
#include "engine/Notifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/BoxedString.h"
#include "engine/EngineReset.h"
#include "engine/Rc.h"
#include "engine/nodes/Node.h"

namespace {

class Observer : public engine::Object {};

class NotifierTest : public ::testing::Test {
protected:
    void SetUp() override { engine::purgeSharedForTests(); }
    void TearDown() override {
        // The observers are let go before the count is taken; as members they would otherwise live
        // until the fixture is destroyed and be counted as three live objects.
        m_first.reset();
        m_second.reset();
        m_third.reset();
        engine::purgeSharedForTests();
        EXPECT_EQ(engine::liveObjectCount(), 0u);
    }
    engine::Notifier& notifier() { return engine::Notifier::shared(); }
    engine::Notifier::Handler say(const std::string& what) {
        return [this, what](engine::Object*) { m_heard.push_back(what); };
    }

    engine::Rc<Observer> m_first = engine::makeRc<Observer>();
    engine::Rc<Observer> m_second = engine::makeRc<Observer>();
    engine::Rc<Observer> m_third = engine::makeRc<Observer>();
    std::vector<std::string> m_heard;
};

TEST_F(NotifierTest, PostsReachObserversOfTheNameInRegistrationOrderWithThePayload) {
    notifier().add(m_second.get(), "come_to_foreground", say("second"));
    notifier().add(m_first.get(), "come_to_foreground", say("first"));
    notifier().add(m_third.get(), "other", say("third"));
    engine::Rc<engine::BoxedString> payload(engine::BoxedString::create("p"));
    std::string seen;
    notifier().add(m_third.get(), "come_to_foreground", [&](engine::Object* object) {
        seen = static_cast<engine::BoxedString*>(object)->text();
    });
    notifier().post("come_to_foreground", payload.get());
    EXPECT_EQ(m_heard, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(seen, "p");
    // One is the fixture's own reference: registering an observer does not retain it.
    EXPECT_EQ(m_first->retainCount(), 1u);
}

TEST_F(NotifierTest, RemovalsDuringAPostHoldAtOnceAndAdditionsFromTheNext) {
    notifier().add(m_first.get(), "n", [this](engine::Object*) {
        m_heard.push_back("first");
        // The second observer loses its turn in the post already under way, while the third, added
        // just after, has to wait for the next one.
        notifier().removeAll(m_second.get());
        notifier().add(m_third.get(), "n", say("third"));
    });
    notifier().add(m_second.get(), "n", say("second"));
    notifier().post("n");
    EXPECT_EQ(m_heard, (std::vector<std::string>{"first"}));
    m_heard.clear();
    notifier().post("n");
    EXPECT_EQ(m_heard, (std::vector<std::string>{"first", "third"}));
}

TEST_F(NotifierTest, AddingAgainReplacesInPlaceAndRemoveTakesOneName) {
    notifier().add(m_first.get(), "n", say("old"));
    notifier().add(m_second.get(), "n", say("second"));
    // The same observer and name reuse the old slot, so "new" is heard ahead of "second" rather
    // than behind it.
    notifier().add(m_first.get(), "n", say("new"));
    notifier().add(m_first.get(), "m", say("m"));
    notifier().post("n");
    EXPECT_EQ(m_heard, (std::vector<std::string>{"new", "second"}));
    notifier().remove(m_first.get(), "n");
    m_heard.clear();
    notifier().post("n");
    notifier().post("m");
    EXPECT_EQ(m_heard, (std::vector<std::string>{"second", "m"}));
}

TEST_F(NotifierTest, ADestroyedNodeIsNoLongerNotified) {
    bool heard = false;
    {
        engine::Rc<engine::Node> node(engine::Node::create());
        notifier().add(node.get(), "n", [&](engine::Object*) { heard = true; });
        // Gives up the pool's references now, so that the node dies with its Rc at the end of the
        // block.
        engine::AutoreleasePool::current().drain();
    }
    notifier().post("n");
    EXPECT_FALSE(heard);
}

}  // namespace
