/*
 * Checks the desktop platform helpers: the id kept for an installation, the database key that
 * equals it, and what an exit request does. The fixture places a desktop platform object behind
 * QorSDKUtil for each test. The id tests mostly build short-lived objects of their own, so the
 * file device_id in the writable folder is what links one call to the next. The exit test steps
 * the Director frame by frame and reads the outcome after the frame that follows the request.
 */
#include "Classes/Platform/KQPlatformUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/FileUtils.h"
#include "engine/app/Director.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/desktop/QorPlatformUtilDesktop.h"
#include "support/Engine/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class KQPlatformUtilTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // SetPlatformUtil hands back the object it replaces. It is held so that TearDown can
        // restore it before the engine fixture goes down.
        m_previous =
            QorSDKUtil::getInstance()->SetPlatformUtil(std::make_unique<QorPlatformUtilDesktop>());
    }
    void TearDown() override {
        QorSDKUtil::getInstance()->SetPlatformUtil(std::move(m_previous));
        EngineFixture::TearDown();
    }

    std::unique_ptr<QorPlatformUtil> m_previous;
};

TEST_F(KQPlatformUtilTest, TheDesktopDeviceIdIsMadeOncePerInstallationAndKeptPrivate) {
    const std::string id = QorPlatformUtilDesktop().GetAndroidId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A second, separate object answers the same id, so the id does not live in the object.
    EXPECT_EQ(QorPlatformUtilDesktop().GetAndroidId(), id);
    EXPECT_EQ(fs::status(writable("device_id")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Another installation (another writable folder) gets its own.
    testing_support::TempDir other;
    // Without the new folder the next check would compare the first installation's id with itself,
    // hence the ASSERT.
    ASSERT_TRUE(engine::FileUtils::shared().setWritablePath(other.path().string()));
    EXPECT_NE(QorPlatformUtilDesktop().GetAndroidId(), id);
}

TEST_F(KQPlatformUtilTest, TheDatabaseKeyIsTheDeviceIdentifier) {
    EXPECT_EQ(KQPlatformUtil::GetOpenUDID().size(), 32u);
    EXPECT_EQ(KQPlatformUtil::GetDBPassword(), KQPlatformUtil::GetOpenUDID());
}

TEST_F(KQPlatformUtilTest, AnUnreadableKeptIdIsReplaced) {
    m_dir.write("writable/device_id", "not an id\n");
    const std::string id = QorPlatformUtilDesktop().GetAndroidId();
    EXPECT_EQ(id.size(), 32u);
    // The file must hold exactly the new id, without a line end.
    EXPECT_EQ(m_dir.read("writable/device_id"), id);
}

TEST_F(KQPlatformUtilTest, AnIdThatCannotBeKeptIsLoggedAndStillAnswered) {
    // A folder where the file should be: nothing can be written there.
    fs::create_directories(writable("device_id"));
    testing_support::LogCapture log;
    const std::string id = QorPlatformUtilDesktop().GetAndroidId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(log.contains("Failed to keep the installation id in " + writable("device_id"), 2));
}

// The desktop has no carrier SDK: the exit always falls back.
TEST_F(KQPlatformUtilTest, TheExitAsksTheGamesQuestionOrElseEndsTheGameAsAsked) {
    int asked = 0;
    KQPlatformUtil::SetExitConfirmation([&asked] { ++asked; });
    engine::Director::shared().runFirstScene(engine::Scene::create());
    engine::Director::shared().mainLoop(1.0f / 60);
    KQPlatformUtil::exitHeGameSdk();
    engine::Director::shared().mainLoop(1.0f / 60);
    EXPECT_EQ(asked, 1);
    EXPECT_NE(engine::Director::shared().runningScene(), nullptr);

    // Also needed as cleanup: the installed function refers to the local counter, which ends with
    // this test.
    KQPlatformUtil::SetExitConfirmation(nullptr);
    testing_support::LogCapture log;
    KQPlatformUtil::exitHeGameSdk();
    engine::Director::shared().mainLoop(1.0f / 60);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"KQPlatformUtil::exitHeGameSdk: no exit "
                                                    "confirmation installed; ending the game"});
    EXPECT_EQ(engine::Director::shared().runningScene(), nullptr);
    EXPECT_TRUE(engine::Director::shared().areFramesStopped());
}

}  // namespace
