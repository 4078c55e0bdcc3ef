/*
 * Checks the game's message front against the SDK's real queue: messages added through the front
 * are handled when the queue is drained, which the tests do by hand. The test messages push their
 * name into the fixture's vector, so its order is the order of handling. Whether a user is bound
 * comes from the fake runtime's flag, and messages that need one wait until it is set. Further
 * tests cover unique codes, version notices, replies passed to logic objects, and chains.
 */
#include "Classes/MatchKernel/Runtime/Core/KQGameMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Core/KQChainMessage.h"
#include "Classes/MatchKernel/Runtime/Core/KQCustomMessage.h"
#include "Classes/MatchKernel/Runtime/Core/KQEventUpdateMessage.h"
#include "Classes/MatchKernel/Runtime/Core/KQMessageUserShouldInited.h"
#include "Classes/MatchKernel/Runtime/Core/KQVersionMessage.h"
#include "Classes/MatchKernel/Runtime/Records/KQUpdateSocialUserScores.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeGameRuntime.h"

namespace {

using testing_support::JsonOf;
using testing_support::LogCapture;

// A message that needs a bound user and notes its name when handled.
class UserMessage : public KQMessageUserShouldInited {
public:
    UserMessage(std::vector<std::string>* handled, std::string name)
        : m_handled(handled), m_name(std::move(name)) {}
    void Handle() override { m_handled->push_back(m_name); }

private:
    std::vector<std::string>* m_handled;
    std::string m_name;
};

// A chain step that notes its name.
class NamedChainStep : public KQChainMessage {
public:
    NamedChainStep(std::vector<std::string>* handled, std::string name,
                   std::shared_ptr<IQorMessage> next)
        : KQChainMessage(std::move(next)), m_handled(handled), m_name(std::move(name)) {}

protected:
    void HandleSelf() override { m_handled->push_back(m_name); }

private:
    std::vector<std::string>* m_handled;
    std::string m_name;
};

// Drives the SDK's own queue, as the runtime's frame does.
class KQGameMessagesTest : public ::testing::Test {
protected:
    void SetUp() override { DrainAll(); }
    // The queue belongs to a singleton that outlives the fixture, and queued messages point into
    // m_handled, so none may be left behind.
    void TearDown() override { DrainAll(); }

    // Empties the queue of anything another test left, waiting messages included.
    void DrainAll() {
        const bool inited = runtime().userInited;
        // Waiting messages run only with a bound user. The flag is put back afterwards so that the
        // test keeps the state it was given.
        runtime().userInited = true;
        Drain();
        runtime().userInited = inited;
    }
    static void Drain() { QorSDKUtil::getInstance()->HandleMessages(); }

    testing_support::FakeGameRuntime& runtime() { return *m_scope.runtime; }
    const KQGameMessages& messages() { return runtime().GetGameMessages(); }

    // Code 0 is the default and counts as no code: such messages may be queued side by side, as
    // "plain 1" and "plain 2" are below.
    std::shared_ptr<KQCustomMessage> custom(const std::string& name, int code = 0) {
        auto message =
            std::make_shared<KQCustomMessage>([this, name] { m_handled.push_back(name); });
        message->SetUniqueCode(code);
        return message;
    }
    std::shared_ptr<UserMessage> user(const std::string& name) {
        return std::make_shared<UserMessage>(&m_handled, name);
    }

    testing_support::FakeGameRuntimeScope m_scope;
    std::vector<std::string> m_handled;
};

TEST_F(KQGameMessagesTest, MessagesThatNeedAUserWaitForItAndKeepTheirOrder) {
    messages().AddMessage(user("purchase 1"));
    messages().AddMessage(custom("now"));
    messages().AddMessage(user("purchase 2"));
    Drain();
    // The second drain shows that a waiting message survives repeated draining, neither lost nor
    // handled early.
    Drain();
    EXPECT_EQ(m_handled, std::vector<std::string>{"now"});

    runtime().userInited = true;
    Drain();
    EXPECT_EQ(m_handled, (std::vector<std::string>{"now", "purchase 1", "purchase 2"}));
}

TEST_F(KQGameMessagesTest, AWaitingMessageOutlastsALogoutAndRunsAtTheNextLogin) {
    runtime().userInited = true;
    Drain();
    runtime().userInited = false;  // logged out
    messages().AddMessage(user("purchase"));
    Drain();
    EXPECT_TRUE(m_handled.empty());
    runtime().userInited = true;
    Drain();
    EXPECT_EQ(m_handled, std::vector<std::string>{"purchase"});
}

TEST_F(KQGameMessagesTest, WithoutARuntimeNoUserIsBound) {
    KQGameRuntime::SetInstance(nullptr);
    KQGameMessages front;
    front.AddMessage(user("purchase"));
    Drain();
    EXPECT_TRUE(m_handled.empty());
    // Needed before TearDown: the purchase is still waiting, and DrainAll can flush it only when
    // the runtime with its user flag is installed again.
    KQGameRuntime::SetInstance(m_scope.runtime);
}

TEST_F(KQGameMessagesTest, CopiesOfAQueuedUniqueCodeAreDroppedUntilItIsHandled) {
    LogCapture log;
    messages().AddMessage(custom("increase 1", 99999));
    messages().AddMessage(custom("increase 2", 99999));
    messages().AddMessage(custom("decrease", 88888));
    messages().AddMessage(custom("plain 1"));
    messages().AddMessage(custom("plain 2"));
    Drain();
    EXPECT_EQ(m_handled,
              (std::vector<std::string>{"increase 1", "decrease", "plain 1", "plain 2"}));
    EXPECT_TRUE(log.contains("Duplicate message: 99999"));

    // The earlier message has been handled, so its code is free again.
    messages().AddMessage(custom("increase 3", 99999));
    Drain();
    EXPECT_EQ(m_handled.back(), "increase 3");
}

TEST_F(KQGameMessagesTest, ANewerVersionIsAnnouncedAndTheOwnVersionIsNot) {
    LogCapture log;
    // 267 is the running version here: the message is logged as handled but announces nothing,
    // whereas the higher 268 and 300 each do.
    messages().AddMessage(std::make_shared<KQVersionMessage>(267, true, "same"));
    Drain();
    EXPECT_TRUE(runtime().updates.empty());
    EXPECT_TRUE(log.contains("Handle new version: 267: same\r\n"));

    messages().AddMessage(std::make_shared<KQVersionMessage>(268, true, "Please update"));
    messages().AddMessage(std::make_shared<KQVersionMessage>(300, false, "Optional"));
    Drain();
    ASSERT_EQ(runtime().updates.size(), 2u);
    EXPECT_TRUE(runtime().updates[0].forced);
    EXPECT_EQ(runtime().updates[0].text, "Please update");
    EXPECT_FALSE(runtime().updates[1].forced);
}

TEST_F(KQGameMessagesTest, ServerRepliesGoToTheirLogicObjectsWhenTheyExist) {
    messages().AddMessage(std::make_shared<KQEventUpdateMessage>(JsonOf(R"({"sale": 1})")));
    messages().AddMessage(std::make_shared<KQUpdateSocialUserScores>(JsonOf(R"({"scores": []})")));
    Drain();
    ASSERT_EQ(runtime().crystalStoreLogic->holidayParams.size(), 1u);
    EXPECT_EQ(runtime().crystalStoreLogic->holidayParams[0], JsonOf(R"({"sale": 1})"));
    // The scores message needs a bound user and still waits, while the event update has already
    // been delivered.
    EXPECT_TRUE(runtime().socialGameData->scores.empty());

    runtime().userInited = true;
    Drain();
    EXPECT_EQ(runtime().socialGameData->scores.size(), 1u);

    // With the logic objects gone both messages have no receiver, and the test asks only that the
    // drain returns. The user is still bound, so the scores message is really handled and not just
    // left waiting.
    runtime().crystalStoreLogic = nullptr;
    runtime().socialGameData = nullptr;
    messages().AddMessage(std::make_shared<KQEventUpdateMessage>(JsonOf("{}")));
    messages().AddMessage(std::make_shared<KQUpdateSocialUserScores>(JsonOf("{}")));
    Drain();
}

TEST_F(KQGameMessagesTest, AChainRunsOneStepPerDrain) {
    // Built from the end, since each step takes its successor in the constructor. The last one is
    // a plain message, so a chain need not end in a chain step.
    auto last = custom("third");
    auto second = std::make_shared<NamedChainStep>(&m_handled, "second", last);
    messages().AddMessage(std::make_shared<NamedChainStep>(&m_handled, "first", second));
    Drain();
    EXPECT_EQ(m_handled, std::vector<std::string>{"first"});
    Drain();
    EXPECT_EQ(m_handled, (std::vector<std::string>{"first", "second"}));
    Drain();
    EXPECT_EQ(m_handled, (std::vector<std::string>{"first", "second", "third"}));
}

}  // namespace
