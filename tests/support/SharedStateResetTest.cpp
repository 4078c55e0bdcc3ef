/*
 * Each test dirties some process-wide state, calls ResetSharedState and checks that the starting
 * state is back. The puzzle and runtime tests need those layers' registrars linked into the
 * program, since ResetSharedState reaches them through the registered functions alone.
 */
#include "support/SharedStateReset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Runtime/Core/IGameSession.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/Network/KQServerLog.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/GameOptions.h"
#include "libQorSDK/core/internal/QorBIAnalytics.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/desktop/QorPlatformUtilDesktop.h"
#include "support/Runtime/FakeGameRuntime.h"
#include "support/Runtime/FakeServerLog.h"

namespace {

using testing_support::ResetSharedState;

// Adds nothing but a distinct type, which dynamic_cast can tell from whatever utility is in place
// after the reset.
class MarkedPlatformUtil : public QorPlatformUtilDesktop {};

// Counts its notifications, so a session still reached after the reset shows as a non-zero count.
class CountingSession : public IGameSession {
public:
    void OnSessionCleared() override { ++cleared; }
    int cleared = 0;
};

// A global, because the log redirect is given a plain function, which has no object to count in.
int g_redirected = 0;

void CountRedirected(int, const char*) {
    ++g_redirected;
}

TEST(SharedStateResetTest, ResetsTheEngine) {
    engine::FileUtils::shared().setArchive("assets/gameres.001");
    ResetSharedState();
    EXPECT_EQ(engine::FileUtils::shared().archive(), "");
}

TEST(SharedStateResetTest, ResetsTheSdk) {
    QorSDKUtil::getInstance()->SetPlatformUtil(std::make_unique<MarkedPlatformUtil>());
    QorBIAnalytics::setLevel(12);
    int heard = 0;
    // The callback refers to a local of this test, so it must not stay registered once the test
    // returns.
    QorEventManager::GetInstance()->addEventCallback(900, [&heard](const QorEvent&) { ++heard; });
    QorRedirectLog(&CountRedirected);
    bool called = false;
    QorSDKUtil::getInstance()->SafeAsyncCall([&called] { called = true; });
    GameOptions::GetInstance().Parse({"mode=auto"});
    ResetSharedState();
    // Gives a call that survived the reset its chance to run; otherwise one still waiting would go
    // unnoticed.
    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_FALSE(called);
    EXPECT_EQ(dynamic_cast<MarkedPlatformUtil*>(QorSDKUtil::getInstance()->GetPlatformUtil()),
              nullptr);
    EXPECT_EQ(QorBIAnalytics::getLevel(), "");
    EXPECT_EQ(QorEventManager::GetInstance()->DispatchEvent(QorEvent(900)), 0);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(GameOptions::GetInstance().HasValue("mode"));
    QorLog(0, "SharedStateResetTest, a line after the reset");
    EXPECT_EQ(g_redirected, 0);
}

TEST(SharedStateResetTest, ResetsTheLowerGameLibraries) {
    // The opposite of the value expected after the reset, so an untouched configuration fails the
    // check.
    KQVersionConfig::Config().m_bBossFightStages = false;
    KQServerLog::SetInstance(std::make_shared<testing_support::FakeServerLog>());
    KQPebbleLuaHelper::SetInstance(KQPebbleLuaHelper::Create());
    ResetSharedState();
    EXPECT_TRUE(KQVersionConfig::Config().m_bBossFightStages);
    EXPECT_EQ(KQServerLog::GetInstance(), nullptr);
    EXPECT_EQ(KQPebbleLuaHelper::GetInstance(), nullptr);
}

TEST(SharedStateResetTest, ResetsThePuzzleCore) {
    // These are the first draws since the listener's reset before this test, so they show what a
    // fresh state gives. Drawing anything earlier in the test would break the comparison below.
    const long unseeded = KQRandomNext();
    const int32_t firstId = KQObject::GenerateNewID();
    KQRandomSeed(5);
    KQRandomNext();
    KQObject::GenerateNewID();
    ResetSharedState();
    EXPECT_EQ(KQRandomNext(), unseeded);
    EXPECT_EQ(KQObject::GenerateNewID(), firstId);
}

TEST(SharedStateResetTest, ResetsTheRuntime) {
    KQGameRuntime::SetInstance(std::make_shared<testing_support::FakeGameRuntime>());
    // Stays alive across the reset, so a zero count means that ClearUserSession no longer reaches
    // it, not that it was destroyed.
    CountingSession leftOver;
    ResetSharedState();
    EXPECT_EQ(KQGameRuntime::GetInstance(), nullptr);
    IGameSession::ClearUserSession();
    EXPECT_EQ(leftOver.cleared, 0);
}

}  // namespace
