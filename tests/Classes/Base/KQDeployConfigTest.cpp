/*
 * Tests the deployment settings, which come from config/deploy.json in the assets or from the file
 * named by KQ_DEPLOY_CONFIG. Failures give an empty string and a log line, and values stay out of
 * the log.
 */
#include "Classes/Base/KQDeployConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/Engine/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

class KQDeployConfigTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A value set in the developer's shell would redirect the tests to another file.
        unsetenv("KQ_DEPLOY_CONFIG");
    }
    void TearDown() override {
        // The environment outlives a test, so the variable set by one must not reach the next.
        unsetenv("KQ_DEPLOY_CONFIG");
        EngineFixture::TearDown();
    }
};

TEST_F(KQDeployConfigTest, ReadsTheAssetTreesSettingsWithoutLoggingThem) {
    asset("config/deploy.json", "{\"game_data_password\": \"s3cret-value\"}");
    LogCapture capture;
    EXPECT_EQ(KQDeployConfig::GetInstance().GetString(KQDeployConfig::GAME_DATA_PASSWORD),
              "s3cret-value");
    EXPECT_EQ(KQDeployConfig::GetInstance().GetString("missing"), "");
    EXPECT_TRUE(capture.contains("KQDeployConfig, setting missing is not set", 2));
    EXPECT_FALSE(capture.contains("s3cret-value"));
}

TEST_F(KQDeployConfigTest, TheEnvironmentNamesAnotherFile) {
    // Both files exist with different values, so the answer shows which one was read.
    asset("config/deploy.json", "{\"game_data_password\": \"from-assets\"}");
    const std::string other = m_dir.write("other.json", "{\"game_data_password\": \"from-env\"}");
    setenv("KQ_DEPLOY_CONFIG", other.c_str(), 1);
    EXPECT_EQ(KQDeployConfig::GetInstance().GetString(KQDeployConfig::GAME_DATA_PASSWORD),
              "from-env");
}

TEST_F(KQDeployConfigTest, MissingOrBrokenSettingsAreLoggedAndEmpty) {
    LogCapture capture;
    EXPECT_EQ(KQDeployConfig::GetInstance().GetString("game_data_password"), "");
    EXPECT_TRUE(capture.contains("cannot read the deployment settings config/deploy.json", 2));

    // Drops the state left by the failed read, so the file written next is looked at.
    KQDeployConfig::GetInstance().Reset();
    // Valid JSON of the wrong kind, an array, is reported differently from a missing file.
    asset("config/deploy.json", "[\"not an object\"]");
    EXPECT_EQ(KQDeployConfig::GetInstance().GetString("game_data_password"), "");
    EXPECT_TRUE(capture.contains("are not a JSON object", 2));
}

}  // namespace
