/*
 * Checks the share call on Android from the C++ info record to the text that the Java bridge
 * receives, and that a Java exception turns into a false result.
 */
#include <gtest/gtest.h>

#include "libQorSDK/core/internal/QorNativeShare.h"
#include "support/Jvm/JavaVm.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JavaJournal;
using testing_support::LogCapture;

class QorNativeShareAndroidTest : public ::testing::Test {
protected:
    void SetUp() override { JavaJournal::Reset(); }

    testing_support::LocalFrame m_frame{16};
};

TEST_F(QorNativeShareAndroidTest, TheInfoReachesTheBridgeAsOneCompactJsonText) {
    const QorNativeShare::QorNativeShareInfo info{"Say \"hi\"", "Level 12 \xc3\xa9t\xc3\xa9",
                                                  "https://example.org/a?b=1&c=2",
                                                  "share/level12.png"};
    EXPECT_TRUE(QorNativeShare::share(info));
    // The journal keeps a line per entry: the text's closing line feed splits off its quote.
    EXPECT_EQ(JavaJournal::Take(), (std::vector<std::string>{
                                       "share '{\"content\":\"Level 12 \\u00e9t\\u00e9\",\"image\":"
                                       "\"share/level12.png\",\"title\":\"Say \\\"hi\\\"\",\"url\":"
                                       "\"https://example.org/a?b=1&c=2\"}",
                                       "'"}));
}

TEST_F(QorNativeShareAndroidTest, AShareTheJavaSideRefusedIsNoSuccess) {
    // Makes the Java method throw; the caller sees false and a single log line.
    JavaJournal::Raise("share");
    LogCapture log;
    EXPECT_FALSE(QorNativeShare::share({}));
    EXPECT_EQ(log.texts().size(), 1u);
}

}  // namespace
