/*
 * Prepares a test with the game's asset folders, a writable folder of its own, the fixture's
 * network backend and a platform that writes ad and login calls to a journal. SetUp installs these
 * before handing the parts to the game runtime, and the platform shares the journal held by those
 * parts. TearDown puts the environment variable back.
 */
#include "support/GameRuntimeFixture.h"

#include <cstdlib>

#include "Classes/MatchKernel/Runtime/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/KQGameRuntimeImpl.h"
#include "Classes/Network/KQGameNetwork.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace testing_support {

void RecordingPlatform::initAdmob(const std::vector<std::string>&, int, const std::string&,
                                  const std::string& unitId, const std::string& unitConfig,
                                  const std::vector<std::string>&, const std::string&) {
    m_pJournal->push_back("initAdmob " + unitId);
    unitConfigs.push_back(unitConfig);
}

void RecordingPlatform::initChartboost(const std::string& appId, const std::string&) {
    m_pJournal->push_back("initChartboost " + appId);
}

void RecordingPlatform::initAppLovin() {
    m_pJournal->push_back("initAppLovin");
}

void RecordingPlatform::loadAd() {
    m_pJournal->push_back("PrepareAD");
}

void RecordingPlatform::TrackEventLogin(const std::string& text) {
    m_pJournal->push_back("TrackEventLogin " + text);
}

// With withDeviceId off the id is empty, so a test can play a device without one.
std::string RecordingPlatform::GetUniqueUserId() {
    return withDeviceId ? QorPlatformUtilDesktop::GetUniqueUserId() : "";
}

void GameRuntimeFixture::SetUp() {
    // The tree's own config/deploy.json must be the one read.
    if (const char* path = std::getenv("KQ_DEPLOY_CONFIG")) {
        m_savedDeployConfig = path;
        unsetenv("KQ_DEPLOY_CONFIG");
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    ASSERT_TRUE(files.setAssetRoot(KQ_DEMO_ASSET_ROOT));
    files.setSearchPaths({"respub", "data-origin", "origin"});
    ASSERT_TRUE(files.setWritablePath(m_dir.file("writable")));
    KQGameNetwork::SetBackend(network);
    auto platformUtil = std::make_unique<RecordingPlatform>(parts->journal);
    // The raw pointer is taken before the move, since platformUtil gives up its ownership on the
    // next line.
    platform = platformUtil.get();
    QorSDKUtil::getInstance()->SetPlatformUtil(std::move(platformUtil));
    KQGameRuntimeImpl::SetParts(parts);
}

void GameRuntimeFixture::TearDown() {
    if (m_savedDeployConfig) {
        setenv("KQ_DEPLOY_CONFIG", m_savedDeployConfig->c_str(), 1);
    }
}

// A failed ASSERT_TRUE returns only from this helper, so the calling test goes on unless it checks
// for fatal failures.
void GameRuntimeFixture::StoreRecord(KQ_DBDATA_TYPE key, const std::string& text) {
    KQDBHandler* db = KQDBHandler::GetInstance();
    db->Init();
    ASSERT_TRUE(db->UpdateData(key, text));
    db->Close();
}

}  // namespace testing_support
