#pragma once
// A runtime the test drives: the user flag is set by hand, the calls are counted and the
// logic objects are fakes that record what they were given; the purchase-side fakes and the
// message box share one journal. It holds no progress record until the test gives it one.
// FakeGameRuntimeScope puts one in place as KQGameRuntime::GetInstance and removes it at the
// end of the scope.
//
//   FakeGameRuntimeScope scope;
//   scope.runtime->userInited = true;

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameMessages.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQBalloonEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEconomyTables.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekEventLogic.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialGameData.h"
#include "support/CallJournal.h"
#include "support/Economy/FakeCrystalStoreLogic.h"
#include "support/Economy/FakeMerchandiseLogic.h"
#include "support/Economy/FakeSpecialOfferManager.h"
#include "support/Economy/FakeStarterPackLogic.h"
#include "support/Economy/FakeWeekendSaleLogic.h"
#include "support/Runtime/FakeMessageBox.h"
#include "support/Runtime/FakeWorldMapLayer.h"

namespace testing_support {

class FakeSocialGameData : public KQSocialGameData {
public:
    explicit FakeSocialGameData(std::shared_ptr<CallJournal> callJournal = NewCallJournal())
        : journal(std::move(callJournal)) {}
    // "KQSocialGameData::Init <id>".
    void Init(const std::string& socialUserId, std::shared_ptr<KQUserData>) override {
        journal->push_back("KQSocialGameData::Init " + socialUserId);
    }
    void onGameLogout() override { journal->push_back("KQSocialGameData::onGameLogout"); }
    void onUpdateUserScores(const Json::Value& reply) override { scores.push_back(reply); }
    void FetchFacebookUserScores(bool ok, const Json::Value& reply) override {
        onUpdateUserScores(ok ? reply : Json::Value(Json::arrayValue));
    }
    void UpdatePlayerFBScore(const std::shared_ptr<KQUserDataBase>& userData) override {
        playerScoreUpdates.push_back(userData);
    }
    // The frame of friendFrames, else -1.
    int32_t GetFriendAvatarFrame(const std::string& socialId) const override {
        const auto found = friendFrames.find(socialId);
        return found == friendFrames.end() ? -1 : found->second;
    }

    std::shared_ptr<CallJournal> journal;
    std::vector<Json::Value> scores;
    std::map<std::string, int32_t> friendFrames;
    // The progress records the player's own score was refreshed from.
    std::vector<std::shared_ptr<KQUserDataBase>> playerScoreUpdates;
};

class FakeGameRuntime : public KQGameRuntime {
public:
    struct UpdateAnnouncement {
        bool forced;
        std::string text;
    };

    bool IsUserInited() const override { return userInited; }
    const KQGameMessages& GetGameMessages() const override { return m_kMessages; }
    void ScheduleLocalNotifaction() override { ++scheduleCount; }
    void SetNeedUpdate(bool forced, const std::string& text) override {
        updates.push_back({forced, text});
    }
    std::shared_ptr<KQCrystalStoreLogic> GetCrystalStoreLogic() const override {
        return crystalStoreLogic;
    }
    std::shared_ptr<KQSocialGameData> GetSocialGameData() const override { return socialGameData; }
    std::shared_ptr<KQLevelLogic> GetLevelLogic() const override { return levelLogic; }
    std::shared_ptr<KQItemTable> GetItemTable() const override { return itemTable; }
    KQWorldMapLayerBase* GetWorldMapLayer() const override { return worldMapLayer; }
    IGameScene* GetCurrentScene() const override { return currentScene; }
    void SetCurrentScene(IGameScene* scene) override { currentScene = scene; }
    std::shared_ptr<KQIntroManager> GetIntroManager() const override { return introManager; }
    std::shared_ptr<KQUserData> GetUserData() const override { return userData; }
    std::shared_ptr<KQMerchandiseLogic> GetMerchandiseLogic() const override {
        return merchandiseLogic;
    }
    std::shared_ptr<KQWeekendSaleLogic> GetWeekendSaleLogic() const override {
        return weekendSaleLogic;
    }
    std::shared_ptr<KQStarterPackLogic> GetStarterPackLogic() const override {
        return starterPackLogic;
    }
    std::shared_ptr<KQSpecialOfferManager> GetSpecialOfferManager() const override {
        return specialOfferManager;
    }
    std::shared_ptr<IMessageBox> GetMessageBox() const override { return messageBox; }
    // "PurchaseIAPProduct <product>" in the journal.
    bool PurchaseIAPProduct(const std::string& productId) override {
        journal->push_back("PurchaseIAPProduct " + productId);
        return true;
    }
    // Levels: CreateLevelById answers createdLevel; the level records and uploads are kept.
    std::shared_ptr<KQLevelRuntime> CreateLevelById(int32_t levelId) override {
        createdLevelIds.push_back(levelId);
        return createdLevel;
    }
    void RecordBeginLevel(int32_t levelId) override { beganLevels.push_back(levelId); }
    void RecordEndLevel(int32_t levelId, bool won) override {
        endedLevels.push_back({levelId, won});
    }
    void SendUserRecordToServer(bool automatic) override { uploads.push_back(automatic); }
    std::shared_ptr<KQAnimation> GetAnimation() const override { return animation; }
    std::shared_ptr<KQLevelRuntime> GetCurrentLevel() const override { return currentLevel; }
    std::shared_ptr<KQABGroupKey> GetABGroupKey() const override { return abGroupKey; }
    std::shared_ptr<KQAutoTest> GetAutoTest() const override { return autoTest; }
    std::shared_ptr<KQSetting> GetSetting() const override { return setting; }
    std::shared_ptr<KQMerchandiseTable> GetMerchandiseTable() const override {
        return merchandiseTable;
    }
    std::shared_ptr<KQWeekEventLogic> GetWeekEventLogic() const override { return weekEventLogic; }
    std::shared_ptr<KQBalloonEventLogic> GetBalloonEventLogic() const override {
        return balloonEventLogic;
    }
    void OnUserDataSynchronized(bool changed) override { synchronizations.push_back(changed); }
    // "trackPn <type> <data>" in the journal.
    void trackPn(const std::string& type, const std::string& data) override {
        journal->push_back("trackPn " + type + " " + data);
    }
    // Progress synchronisation: the uploads are kept, then onSaveUserData runs when set.
    // The server clock runs serverTimeOffset seconds ahead of the wall clock; TryGetServerTime
    // falls back to the wall clock while serverTimeKnown is false.
    int64_t GetServerTime() const override {
        return KQClock::Get().WallSeconds() + serverTimeOffset;
    }
    int64_t TryGetServerTime() const override {
        return serverTimeKnown ? GetServerTime() : KQClock::Get().WallSeconds();
    }
    std::shared_ptr<KQRewardLogic> GetRewardLogic() const override { return rewardLogic; }
    std::shared_ptr<KQEventStoreTable> GetEventStoreTable() const override {
        return eventStoreTable;
    }
    void SaveUserData(bool automatic) override {
        savedUserData.push_back(automatic);
        if (onSaveUserData) {
            onSaveUserData(automatic);
        }
    }
    bool IsExistingUser() const override { return existingUser; }
    const std::string& GetServerUrl() const override { return serverUrl; }
    void NewVersionAvaiable(int version, bool forced, const std::string& text) override {
        announcedVersions.push_back(version);
        SetNeedUpdate(forced, text);
    }

    bool userInited = false;
    int scheduleCount = 0;
    std::vector<UpdateAnnouncement> updates;
    // Shared by the crystal store and merchandise logics, the weekend sale, the special-offer
    // manager and the message box.
    std::shared_ptr<CallJournal> journal = NewCallJournal();
    std::shared_ptr<FakeCrystalStoreLogic> crystalStoreLogic =
        std::make_shared<FakeCrystalStoreLogic>(journal);
    std::shared_ptr<FakeSocialGameData> socialGameData = std::make_shared<FakeSocialGameData>();
    std::shared_ptr<KQLevelLogic> levelLogic = std::make_shared<KQLevelLogic>();
    std::shared_ptr<KQItemTable> itemTable;
    // Null: no map is shown, no scene runs.
    KQWorldMapLayerBase* worldMapLayer = nullptr;
    IGameScene* currentScene = nullptr;
    std::shared_ptr<KQIntroManager> introManager;
    std::shared_ptr<KQUserData> userData;
    std::shared_ptr<FakeMerchandiseLogic> merchandiseLogic =
        std::make_shared<FakeMerchandiseLogic>(journal);
    std::shared_ptr<FakeWeekendSaleLogic> weekendSaleLogic =
        std::make_shared<FakeWeekendSaleLogic>(journal);
    std::shared_ptr<FakeStarterPackLogic> starterPackLogic =
        std::make_shared<FakeStarterPackLogic>();
    std::shared_ptr<FakeSpecialOfferManager> specialOfferManager =
        std::make_shared<FakeSpecialOfferManager>(journal);
    std::shared_ptr<FakeMessageBox> messageBox = std::make_shared<FakeMessageBox>(journal);
    std::shared_ptr<KQLevelRuntime> createdLevel;
    std::vector<int32_t> createdLevelIds;
    std::vector<int32_t> beganLevels;
    struct EndedLevel {
        int32_t levelId;
        bool won;
        bool operator==(const EndedLevel&) const = default;
    };
    std::vector<EndedLevel> endedLevels;
    std::vector<bool> uploads;
    // Null: no presentation, no A/B keys.
    std::shared_ptr<KQAnimation> animation;
    std::shared_ptr<KQLevelRuntime> currentLevel;
    std::shared_ptr<KQABGroupKey> abGroupKey;
    std::shared_ptr<KQAutoTest> autoTest;
    // Null: no settings loaded (a test gives one, with or without a store).
    std::shared_ptr<KQSetting> setting;
    // Empty: no merchandise row exists.
    std::shared_ptr<KQMerchandiseTable> merchandiseTable = std::make_shared<KQMerchandiseTable>();
    // The real event layers; null: no event logic made.
    std::shared_ptr<KQWeekEventLogic> weekEventLogic;
    std::shared_ptr<KQBalloonEventLogic> balloonEventLogic;
    // The automatic flag of each SaveUserData; the hook may report the upload's result at once.
    std::vector<bool> savedUserData;
    std::function<void(bool automatic)> onSaveUserData;
    int64_t serverTimeOffset = 0;
    bool serverTimeKnown = true;
    // Null: no reward logic made, no event store table loaded.
    std::shared_ptr<KQRewardLogic> rewardLogic;
    std::shared_ptr<KQEventStoreTable> eventStoreTable;
    // The changed flag of each OnUserDataSynchronized.
    std::vector<bool> synchronizations;
    bool existingUser = false;
    std::string serverUrl;
    // The version of each NewVersionAvaiable; its flag and text go to updates.
    std::vector<int> announcedVersions;

private:
    KQGameMessages m_kMessages;
};

class FakeGameRuntimeScope {
public:
    FakeGameRuntimeScope() { KQGameRuntime::SetInstance(runtime); }
    ~FakeGameRuntimeScope() { KQGameRuntime::SetInstance(nullptr); }
    FakeGameRuntimeScope(const FakeGameRuntimeScope&) = delete;
    FakeGameRuntimeScope& operator=(const FakeGameRuntimeScope&) = delete;

    std::shared_ptr<FakeGameRuntime> runtime = std::make_shared<FakeGameRuntime>();
};

}  // namespace testing_support
