/*
 * Checks where log lines go: to stderr with a prefix naming the level, or to a sink function while
 * one is set. The sink outlives a single call, so a test that sets one clears it before its local
 * vector goes away.
 */
#include "engine/EngineLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Line {
    int level;
    std::string text;
    bool operator==(const Line&) const = default;
};

TEST(EngineLogTest, WithoutASinkLinesGoToStderrNamedByLevel) {
    const std::pair<int, std::string> cases[] = {
        {engine::kLogInfo, "engine info: loaded\n"},
        {engine::kLogWarning, "engine warning: loaded\n"},
        {engine::kLogError, "engine error: loaded\n"},
        {7, "engine level 7: loaded\n"},
    };
    for (const auto& [level, expected] : cases) {
        ::testing::internal::CaptureStderr();
        engine::log(level, "loaded");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected);
    }
}

TEST(EngineLogTest, ASinkTakesEveryLineUntilItIsCleared) {
    std::vector<Line> lines;
    engine::setLogSink([&lines](int level, const std::string& text) {
        lines.push_back({level, text});
    });
    ::testing::internal::CaptureStderr();
    engine::log(engine::kLogWarning, "first");
    engine::log(engine::kLogError, "second");
    // Clearing the sink sends the third line to stderr again, where its standing alone shows that
    // the first two went only to the sink.
    engine::setLogSink(nullptr);
    engine::log(engine::kLogInfo, "third");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "engine info: third\n");
    EXPECT_EQ(lines, (std::vector<Line>{{1, "first"}, {2, "second"}}));
}

TEST(EngineLogTest, ASinkMayReplaceItselfWhileWriting) {
    std::vector<std::string> seen;
    engine::setLogSink([&seen](int, const std::string& text) {
        seen.push_back(text);
        // This replaces the function that is still running, so log must keep it alive until it
        // returns. Line a reaches the first sink and b the second.
        engine::setLogSink(
            [&seen](int, const std::string& later) { seen.push_back("second sink: " + later); });
    });
    engine::log(engine::kLogInfo, "a");
    engine::log(engine::kLogInfo, "b");
    engine::setLogSink(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "second sink: b"}));
}

}  // namespace
