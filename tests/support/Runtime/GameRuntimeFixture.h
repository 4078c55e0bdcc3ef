#pragma once
// The game runtime proper over the staged demo asset tree (KQ_DEMO_ASSET_ROOT): the engine
// rooted at the tree with the game's search paths and a fresh writable folder, a recording
// game-server backend, recording parts, and a platform that notes the ad networks' set-up and
// the launch and login tracking in the parts' journal. The test starts the runtime itself.
//
//   auto runtime = KQGameRuntimeImpl::GetInstance();
//   EXPECT_EQ(parts->journal->front(), "KQPurchaseRecord::Init 7");

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQDBDataType.h"
#include "libQorSDK/platform/desktop/QorPlatformUtilDesktop.h"
#include "support/CallJournal.h"
#include "support/Data/DemoAssetTree.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/FakeRuntimeParts.h"
#include "support/TempDir.h"

namespace testing_support {

// Without a device id the SDK's own database refuses to open.
class RecordingPlatform : public QorPlatformUtilDesktop {
public:
    explicit RecordingPlatform(std::shared_ptr<CallJournal> journal)
        : m_pJournal(std::move(journal)) {}
    // "initAdmob <default unit>"; the default unit configuration is kept.
    void initAdmob(const std::vector<std::string>& unitIds, int count, const std::string& first,
                   const std::string& unitId, const std::string& unitConfig,
                   const std::vector<std::string>& list, const std::string& last) override;
    void initChartboost(const std::string& appId, const std::string& appSignature) override;
    void initAppLovin() override;
    void loadAd() override;
    void TrackEventLogin(const std::string& text) override;
    void TrackEventLaunch() override;
    std::string GetUniqueUserId() override;
    // Push values, as "<key>" or "user <field>": written by the push recorder's worker, so
    // read once KQRecordPnInformationManager::destroyInstance has ended it.
    void SetPnValue(const std::string& name, PnValue value, PN_VALUE_TYPE type, bool flag) override;
    void SetPnUserValue(const std::string& name, PN_USER_FIELD field, PnValue value,
                        bool flag) override;
    std::vector<std::string> pnValues;
    // Named analytics events: the name, then each parameter as "key=value" in key order.
    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& parameters) override;
    std::vector<std::vector<std::string>> namedEvents;

    bool withDeviceId = true;
    std::vector<std::string> unitConfigs;

private:
    std::shared_ptr<CallJournal> m_pJournal;
};

class GameRuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // The GAMEDATA record written before the runtime starts.
    static void StoreRecord(KQ_DBDATA_TYPE key, const std::string& text);
    // The social manager the runtime made reports a logged-in user with the id.
    void LogInSocial(const std::string& id);

    TempDir m_dir;
    DemoAssetTree m_tree;
    std::shared_ptr<FakeGameNetwork> network = std::make_shared<FakeGameNetwork>();
    std::shared_ptr<FakeRuntimeParts> parts = std::make_shared<FakeRuntimeParts>();
    // Owned by the SDK facade.
    RecordingPlatform* platform = nullptr;
};

}  // namespace testing_support
