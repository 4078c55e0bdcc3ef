/*
 * Checks the purchase handler that stands in when no store is available: it answers each request
 * straight away through the SDK listener instead of leaving the caller waiting. The answers travel
 * from the handler through QorSDKUtil to the fake listener, which records them in order.
 * QorSDKUtil is shared state, so the fixture resets it before and after each test.
 */
#include "libQorSDK/core/purchase/NullQorIapHandlerV1.h"

#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeSdkListener.h"
#include "support/TempDir.h"

namespace {

using testing_support::LogCapture;

class NullQorIapHandlerV1Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The writable path points at the temporary directory before Init runs, so initialisation
        // already sees it.
        engine::FileUtils::shared().setWritablePath(m_dir.path().string());
        QorSDKUtil::ResetForTests();
        ASSERT_TRUE(QorSDKUtil::getInstance()->Init(&m_listener, true));
    }
    void TearDown() override { QorSDKUtil::ResetForTests(); }

    testing_support::TempDir m_dir;
    testing_support::FakeSdkListener m_listener;
    qorsdk::NullQorIapHandlerV1 m_handler;
};

// The store must still hear an answer, or its waiting overlay and product list never settle.
TEST_F(NullQorIapHandlerV1Test, EveryRequestIsAnsweredAtOnceWithNothingToBuy) {
    EXPECT_TRUE(m_handler.Init(nullptr));
    m_handler.RequestProducts({"crystal_1", "crystal_2"});
    m_handler.RequestProducts({"crystal_3"});
    // Capturing starts after the product requests, so the exact comparison below covers BuyProduct
    // alone.
    LogCapture log;
    m_handler.BuyProduct("crystal_2");
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"This is NullQorIapHandlerV1::BuyProduct. You should define "
                                       "_QOR_IAP_ENABLED_ in the product environment"});
    EXPECT_TRUE(log.contains("NullQorIapHandlerV1::BuyProduct", 2));
    EXPECT_EQ(m_listener.Calls(),
              (std::vector<std::string>{"onReceivedProducts", "onReceivedProducts",
                                        "onIAPFailed crystal_2"}));
}

TEST_F(NullQorIapHandlerV1Test, WithoutAPurchaseListenerTheAnswersAreDropped) {
    m_listener.SetIapListener(false);
    m_handler.RequestProducts({"crystal_1"});
    m_handler.BuyProduct("crystal_1");
    // After the reset the listener is no longer registered, and a purchase must still return
    // quietly.
    QorSDKUtil::ResetForTests();
    m_handler.BuyProduct("crystal_1");
    EXPECT_EQ(m_listener.Calls(), std::vector<std::string>{});
}

}  // namespace
