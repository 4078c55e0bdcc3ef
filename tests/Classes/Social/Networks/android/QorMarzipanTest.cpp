/*
 * Checks which Java calls the Marzipan bridge makes and, above all, when it makes them. Some calls
 * reach Java at once, while logins and game events wait in the QorSDKUtil queue until the next
 * drain. Tests therefore look at the journal before and after draining. In the other direction, an
 * image path sent by Java is queued too and handed to a statically held delegate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Social/Networks/android/KQMarzipanLog.h"
#include "Classes/Social/Networks/android/QorMarzipan.h"
#include "support/Jvm/JniSdkFixture.h"

namespace {

using testing_support::JavaJournal;
using testing_support::JavaVm;

class RecordingMarzipanDelegate final : public IQorMarzipanDelegate {
public:
    void OnGetToastPromotionButtonImagePathCallback(const std::string& imagePath) override {
        paths.push_back(imagePath);
    }
    std::vector<std::string> paths;
};

class QorMarzipanTest : public testing_support::JniSdkFixture {
protected:
    void TearDown() override {
        // The pointer is static and the test's delegate is a local object, so it must not stay set
        // for the next test.
        QorMarzipan::m_pDelegate = nullptr;
        JniSdkFixture::TearDown();
    }
    // Runs the queue once and returns the Java calls journalled since the last Take, so a test can
    // tell one drain's work from the next.
    std::vector<std::string> Drain() {
        QorSDKUtil::getInstance()->HandleMessages();
        return JavaJournal::Take();
    }
};

TEST_F(QorMarzipanTest, LoginSetsUpPushFirstAndShowsTheBannerAtTheNextDrain) {
    // An empty user id queues nothing: the drains below show calls for 'u1' alone.
    QorMarzipan::OnLogin("", 0);
    QorMarzipan::OnLogin("u1", 0);
    EXPECT_TRUE(JavaJournal::Take().empty());
    // The banner does not run in the same drain as the push setup but needs a second one, so two
    // separate drains are checked, then a third to show that nothing is left.
    EXPECT_EQ(Drain(), std::vector<std::string>{"OnInitGCM 'u1'"});
    EXPECT_EQ(Drain(), std::vector<std::string>{"OnMzpShowABanner 'u1'"});
    EXPECT_TRUE(Drain().empty());
}

TEST_F(QorMarzipanTest, DirectCallsReachTheLibraryAtOnce) {
    QorMarzipan::OnMzpEvent();
    QorMarzipan::ShowWebpage("http://w");
    QorMarzipan::InitToast();
    QorMarzipan::OnToastPromotion();
    EXPECT_EQ(JavaJournal::Take(),
              (std::vector<std::string>{"OnMzpEvent", "OnMzpWebpage 'http://w'", "InitToast",
                                        "OnToastPromotion"}));
}

TEST_F(QorMarzipanTest, GameEventsBecomeLogEntriesAtTheDrain) {
    // The first number in the list is the entry's kind, and kinds are shared: using an item and
    // buying level time both send 4. The order of values can differ from that of the parameters:
    // OnSendItem("a", "b") becomes [5,b,a] and OnReceiveMoney("a", "b", "c") becomes [6,c,a,b].
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { KQMarzipanLog::OnPayment("a", "b", 3); }, "OnMzpLog [2,a,b,3]"},
        {[] { KQMarzipanLog::OnBuyItem("a", "b", 3); }, "OnMzpLog [3,a,b,3]"},
        {[] { KQMarzipanLog::OnUseItem("a"); }, "OnMzpLog [4,a]"},
        {[] { KQMarzipanLog::OnSendItem("a", "b"); }, "OnMzpLog [5,b,a]"},
        {[] { KQMarzipanLog::OnReceiveMoney("a", "b", "c"); }, "OnMzpLog [6,c,a,b]"},
        {[] { KQMarzipanLog::OnReceiveItem("a", "b", 4); }, "OnMzpLog [6,b,a,4]"},
        {[] { KQMarzipanLog::OnGameOver(1, 2, 3, 4, -5); }, "OnMzpLog [7,1,2,3,4,-5]"},
        {[] { KQMarzipanLog::OnUnregister(); }, "OnMzpLog [8]"},
        {[] { KQMarzipanLog::OnShareEvent(); }, "OnMzpLog [9]"},
        {[] { KQMarzipanLog::OnWeekEventBuyLevelTime(6); }, "OnMzpLog [4,crystal,6,cloud]"},
        {[] { KQMarzipanLog::OnWeekEventGetCrystal(1, 2, 3); },
         "OnMzpLog [9,Stage Clear,1,crystal,2,3]"},
        {[] { KQMarzipanLog::OnInviteFriendSucc("a", 1, 2); }, "OnMzpLog [11,a,1,2]"},
        {[] { KQMarzipanLog::OnBuyAvatarFrame("a", "b", 1, 2); }, "OnMzpLog [3,a,b,1,,2,1,1]"},
        {[] { KQMarzipanLog::OnBalloonEventBuyLevelTime(7); }, "OnMzpLog [4,crystal,7,balloon]"},
    };
    for (const auto& [send, expected] : cases) {
        send();
        // Nothing may reach Java before the drain; Take also empties the journal, so the next
        // check sees this event's entry alone.
        EXPECT_TRUE(JavaJournal::Take().empty()) << expected;
        EXPECT_EQ(Drain(), std::vector<std::string>{expected});
    }
}

TEST_F(QorMarzipanTest, TheButtonImageReachesTheDelegateOnlyWhenOneIsRegistered) {
    constexpr const char* kSignature = "(Ljava/lang/String;)V";
    JavaVm::CallStaticVoid(QorMarzipan::kJavaClass, "GetPromotionButtonImagePathFinished",
                           kSignature, JavaVm::NewText("/none"));
    // Draining now uses up "/none" while no delegate is set, so the list at the end can hold just
    // the second path.
    QorSDKUtil::getInstance()->HandleMessages();
    RecordingMarzipanDelegate delegate;
    QorMarzipan::m_pDelegate = &delegate;
    JavaVm::CallStaticVoid(QorMarzipan::kJavaClass, "GetPromotionButtonImagePathFinished",
                           kSignature, JavaVm::NewText("/img.png"));
    EXPECT_TRUE(delegate.paths.empty());
    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_EQ(delegate.paths, std::vector<std::string>{"/img.png"});
}

}  // namespace
