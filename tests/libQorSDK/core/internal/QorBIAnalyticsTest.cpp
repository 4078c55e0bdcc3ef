#include "libQorSDK/core/internal/QorBIAnalytics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QorBIAnalyticsTest, TheRegisteredPostFunctionIsKeptUntilReplaced) {
    std::string posted;
    QorBIAnalytics::RegisterNetWork([&posted](const std::string& address, const std::string& body,
                                              QorBIAnalytics::PostCompletion completion) {
        posted = address + " " + body;
        completion(true, "ok");
    });
    bool success = false;
    QorBIAnalytics::GetNetWork()("bi/session", "{}", [&success](bool ok, const std::string& reply) {
        success = ok && reply == "ok";
    });
    EXPECT_EQ(posted, "bi/session {}");
    EXPECT_TRUE(success);

    QorBIAnalytics::RegisterNetWork(nullptr);
    EXPECT_FALSE(QorBIAnalytics::GetNetWork());
}

}  // namespace
