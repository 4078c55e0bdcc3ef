#include "Classes/Network/KQGameNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libQorSDK/core/internal/QorAppEvent.h"
#include "support/FakeGameNetwork.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

TEST(KQGameNetworkTest, WithoutABackendEveryOperationLogsAndFails) {
    KQGameNetwork::SetBackend(nullptr);
    LogCapture capture;
    int configAnswers = 0;
    KQGameNetwork::GetGameDataConfig(Json::Value(), [&](bool ok, const Json::Value& reply) {
        ++configAnswers;
        EXPECT_FALSE(ok);
        EXPECT_TRUE(reply.isNull());
    });
    int downloadAnswers = 0;
    KQGameNetwork::DownloadImage(
        "http://127.0.0.1/a", "a.bin", "mine",
        [&](bool ok, const std::string& path, const std::string& userData) {
            ++downloadAnswers;
            EXPECT_FALSE(ok);
            EXPECT_EQ(path, "");
            EXPECT_EQ(userData, "mine");
        },
        true);
    EXPECT_EQ(configAnswers, 1);
    EXPECT_EQ(downloadAnswers, 1);
    EXPECT_EQ(capture.lines(), (std::vector<testing_support::LogLine>{
                                   {2, "KQGameNetwork::GetGameDataConfig, no network backend"},
                                   {2, "KQGameNetwork::DownloadImage, no network backend"}}));
}

TEST(KQGameNetworkTest, TheBackendReceivesTheRequestsAsGiven) {
    auto network = std::make_shared<testing_support::FakeGameNetwork>();
    KQGameNetwork::SetBackend(network);
    Json::Value payload;
    payload["platform"] = "android";
    bool answered = false;
    KQGameNetwork::GetGameDataConfig(payload, [&](bool ok, const Json::Value&) { answered = ok; });
    KQGameNetwork::DownloadImage("http://127.0.0.1/a", "a.bin", "u", nullptr, false);
    QorEndLevelAppEvent endLevel;
    endLevel.level = 12;
    endLevel.score = 3400;
    KQGameNetwork::LogBIEvent(endLevel);
    KQGameNetwork::SetBackend(nullptr);

    ASSERT_EQ(network->configRequests.size(), 1u);
    EXPECT_EQ(network->configRequests[0].payload["platform"].asString(), "android");
    EXPECT_FALSE(answered);
    network->configRequests[0].completion(true, Json::Value());
    EXPECT_TRUE(answered);
    ASSERT_EQ(network->downloads.size(), 1u);
    EXPECT_EQ(network->downloads[0].fileName, "a.bin");
    EXPECT_FALSE(network->downloads[0].force);
    ASSERT_EQ(network->biEvents.size(), 1u);
    EXPECT_EQ(network->biEvents[0], endLevel.toJSON());
}

}  // namespace
