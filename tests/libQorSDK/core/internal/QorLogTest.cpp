/*
 * Checks where a log line goes: to stdout or stderr by its level, or to a capture that takes the
 * place of both, and in either case to the platform log as well. The fixture installs a recording
 * platform utility in the QorSDKUtil singleton before each test and puts the previous one back
 * afterwards, so the platform side can be read as a list of strings.
 */
#include "libQorSDK/core/internal/QorLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/desktop/QorPlatformUtilDesktop.h"
#include "support/LogCapture.h"

namespace {

// Records what reaches the platform log.
class RecordingPlatformUtil : public QorPlatformUtilDesktop {
public:
    // Borrows the list from the fixture, which can therefore read the lines after the singleton
    // has taken ownership of this object.
    explicit RecordingPlatformUtil(std::vector<std::string>* lines) : m_lines(lines) {}
    void qorNsLog(const std::string& text) override { m_lines->push_back(text); }

private:
    std::vector<std::string>* m_lines;
};

class QorLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The setter hands back the utility it replaces. It must be restored in TearDown, or the
        // singleton would keep a pointer into a destroyed fixture.
        m_previous = QorSDKUtil::getInstance()->SetPlatformUtil(
            std::make_unique<RecordingPlatformUtil>(&m_platformLines));
    }
    void TearDown() override { QorSDKUtil::getInstance()->SetPlatformUtil(std::move(m_previous)); }

    std::vector<std::string> m_platformLines;
    std::unique_ptr<QorPlatformUtil> m_previous;
};

struct RoutingCase {
    int level;
    std::string out;
    std::string err;
};

TEST_F(QorLogTest, RoutesEachLevelToItsStreamAndEveryLevelToThePlatformLog) {
    // Levels 3 and -1 match neither stream, yet their lines still reach the platform log.
    const RoutingCase cases[] = {
        {0, "line 7\n", ""}, {1, "line 7\n", ""}, {2, "", "line 7\n"}, {3, "", ""}, {-1, "", ""},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.level);
        m_platformLines.clear();
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int length = QorLog(c.level, "line %d", 7);
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(length, 6);
        EXPECT_EQ(m_platformLines, std::vector<std::string>{"line 7"});
    }
}

TEST_F(QorLogTest, FormatOnlyFormLogsAtLevelZero) {
    testing_support::LogCapture capture;
    QorLog("%s-%d", "a", 1);
    EXPECT_EQ(capture.lines(), (std::vector<testing_support::LogLine>{{0, "a-1"}}));
}

TEST_F(QorLogTest, RedirectTakesTheLineInsteadOfTheStreams) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    std::vector<testing_support::LogLine> captured;
    {
        testing_support::LogCapture capture;
        QorLog(2, "broken %s", "thing");
        QorLog(0, "fine");
        // Copied out because the capture ends with this block.
        captured = capture.lines();
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(captured, (std::vector<testing_support::LogLine>{{2, "broken thing"}, {0, "fine"}}));
    EXPECT_EQ(m_platformLines, (std::vector<std::string>{"broken thing", "fine"}));
}

TEST_F(QorLogTest, ClearingTheRedirectRestoresTheStreams) {
    { testing_support::LogCapture capture; }
    ::testing::internal::CaptureStdout();
    // The capture above has already been destroyed, so the line goes to stdout again.
    QorLog(0, "back");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "back\n");
}

TEST_F(QorLogTest, CutsLongLinesAtTheBufferButReturnsTheFullLength) {
    const std::string longText(20000, 'x');
    testing_support::LogCapture capture;
    // The result is the length before cutting, as with snprintf. The kept text is 16383
    // characters, which with a terminating zero makes 16384 bytes.
    EXPECT_EQ(QorLog(0, "%s", longText.c_str()), 20000);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, std::string(16383, 'x'));
    // The platform log receives the same cut text, not the full one.
    EXPECT_EQ(m_platformLines.back().size(), 16383u);
}

}  // namespace
