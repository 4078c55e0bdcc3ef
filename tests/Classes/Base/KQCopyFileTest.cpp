/*
 * Tests KQCopyFile, whose source is an asset name and whose target is a plain path, for byte-exact
 * copies and for a log line naming the side that failed.
 */
#include "Classes/Base/KQCopyFile.h"

#include <gtest/gtest.h>

#include "support/Engine/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

class KQCopyFileTest : public testing_support::EngineFixture {};

TEST_F(KQCopyFileTest, CopiesAnAssetNameToAPlainPath) {
    // The explicit length keeps the zero byte and what follows; without it the string would end
    // after "zip".
    const std::string bytes("zip\0bytes", 9);
    asset("origin/game_data.zip", bytes);
    ASSERT_TRUE(KQCopyFile("game_data.zip", writable("game_data.zip").c_str()));
    EXPECT_EQ(m_dir.read("writable/game_data.zip"), bytes);
}

TEST_F(KQCopyFileTest, ReportsWhichSideFailed) {
    testing_support::LogCapture capture;
    EXPECT_FALSE(KQCopyFile("none.zip", writable("none.zip").c_str()));
    EXPECT_TRUE(capture.contains("Read file none.zip failed", 0));

    asset("origin/a.txt", "a");
    // The folder "missing" is never created, so reading succeeds and writing fails.
    const std::string target = writable("missing/a.txt");
    EXPECT_FALSE(KQCopyFile("a.txt", target.c_str()));
    EXPECT_TRUE(capture.contains("Write file " + target + " failed", 0));
}

}  // namespace
