/*
 * Puts a recording platform, a fake network backend and the fake parts in place, so that a test
 * can start the game runtime and read back what it called. Ad set-up, ad loading, launch and login
 * calls go into the journal shared with the parts, which keeps them in one sequence with the
 * parts' own entries. Push values, unit configurations and named events go into the platform's
 * vectors instead. SetUp starts no runtime, so a test can still store records first.
 */
#include "support/Runtime/GameRuntimeFixture.h"

#include <memory>
#include <utility>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Social/KQSocialManager.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/Social/FakeSocialUser.h"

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

void RecordingPlatform::SetPnValue(const std::string& name, PnValue, PN_VALUE_TYPE, bool) {
    pnValues.push_back(name);
}

void RecordingPlatform::SetPnUserValue(const std::string&, PN_USER_FIELD field, PnValue, bool) {
    // The field is written as its number: a field of value 3 gives "user 3".
    pnValues.push_back("user " + std::to_string(field));
}

void RecordingPlatform::TrackEvent(const std::string& name,
                                   const std::map<std::string, std::string>& parameters) {
    std::vector<std::string> event{name};
    for (const auto& [key, value] : parameters) {
        event.push_back(key + "=" + value);
    }
    namedEvents.push_back(std::move(event));
}

void RecordingPlatform::TrackEventLaunch() {
    m_pJournal->push_back("TrackEventLaunch");
}

std::string RecordingPlatform::GetUniqueUserId() {
    // Read at each call, so a test can clear withDeviceId after SetUp, as long as it does so
    // before the id is asked for.
    return withDeviceId ? QorPlatformUtilDesktop::GetUniqueUserId() : "";
}

void GameRuntimeFixture::SetUp() {
    ASSERT_TRUE(m_tree.Open(KQ_DEMO_ASSET_ROOT, m_dir.file("writable")));
    KQGameNetwork::SetBackend(network);
    auto platformUtil = std::make_unique<RecordingPlatform>(parts->journal);
    // The raw pointer is taken before the move, which leaves platformUtil empty.
    platform = platformUtil.get();
    QorSDKUtil::getInstance()->SetPlatformUtil(std::move(platformUtil));
    KQGameRuntimeImpl::SetParts(parts);
}

void GameRuntimeFixture::LogInSocial(const std::string& id) {
    parts->socialManager->currentUser = std::make_shared<FakeSocialUser>(id);
    parts->socialManager->loginState = KQSocialManager::kLoginStateLoggedIn;
}

void GameRuntimeFixture::StoreRecord(KQ_DBDATA_TYPE key, const std::string& text) {
    KQDBHandler* db = KQDBHandler::GetInstance();
    // The handler is a singleton, opened here for one write and closed again, so that the runtime
    // starts from a closed database.
    db->Init();
    ASSERT_TRUE(db->UpdateData(key, text));
    db->Close();
}

}  // namespace testing_support
