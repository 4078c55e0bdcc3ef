/*
 * Checks that the desktop's user id is created once per writable directory and stays the same
 * there, unless the device texts supply one.
 */
#include "libQorSDK/platform/desktop/QorPlatformUtilDesktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/FileUtils.h"
#include "support/TempDir.h"

namespace {

// Makes a new platform object on each call, so an id that repeats must come from the directory and
// not from the object.
std::string UserIdInstalledAt(const testing_support::TempDir& dir) {
    engine::FileUtils::shared().setWritablePath(dir.path().string());
    return QorPlatformUtilDesktop().GetUniqueUserId();
}

// The user id keys the SDK database: a constant would key every desktop's alike.
TEST(QorPlatformUtilDesktopTest, TheUserIdIsTheInstallationsOwn) {
    testing_support::TempDir first;
    testing_support::TempDir second;
    const std::string id = UserIdInstalledAt(first);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(UserIdInstalledAt(first), id);
    EXPECT_TRUE(std::filesystem::exists(first.path() / "qorsdk_user_id"));
    EXPECT_NE(UserIdInstalledAt(second), id);
}

TEST(QorPlatformUtilDesktopTest, ASetUserIdIsAnsweredAsItIs) {
    // The empty text counts as a set id too, and must not bring in the stored one.
    for (const std::string given : {"device-7", ""}) {
        QorDesktopDeviceTexts texts;
        texts.uniqueUserId = given;
        EXPECT_EQ(QorPlatformUtilDesktop(texts).GetUniqueUserId(), given);
    }
}

}  // namespace
