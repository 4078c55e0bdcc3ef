/*
 * Checks that showing an alert writes one info line and keeps its text and title in a shared list,
 * which the purge empties.
 */
#include "engine/Alert.h"

#include <gtest/gtest.h>

#include "engine/EngineLog.h"
#include "engine/EngineReset.h"
#include "support/Engine/EngineLogCapture.h"

namespace {

TEST(AlertTest, AnAlertIsLoggedAndKeptUntilTheReset) {
    // Alerts left by an earlier test would break the count of one below.
    engine::purgeSharedForTests();
    testing_support::EngineLogCapture capture;
    engine::Alert::show("No network", "Error");
    ASSERT_EQ(engine::Alert::shown().size(), 1u);
    EXPECT_EQ(engine::Alert::shown()[0].text, "No network");
    EXPECT_EQ(engine::Alert::shown()[0].title, "Error");
    EXPECT_EQ(
        capture.lines(),
        (std::vector<testing_support::LogLine>{{engine::kLogInfo, "Alert: Error: No network"}}));
    engine::purgeSharedForTests();
    EXPECT_TRUE(engine::Alert::shown().empty());
}

}  // namespace
