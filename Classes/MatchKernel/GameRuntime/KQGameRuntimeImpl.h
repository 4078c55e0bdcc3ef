#pragma once
// The game runtime proper: the one object that owns the game's state outside the views (every
// JSON table, the settings, the progress records, the stores and offers, the live-event
// logics, the login and session services, the game message front and the running level). It
// is made on first access and initialised in two stages, Init and PostInit, each a fixed list
// of steps; afterwards the lower libraries reach it as KQGameRuntime::GetInstance. The parts
// that other subsystems build come from the KQRuntimeParts set before the first access.
//
//   KQGameRuntimeImpl::SetParts(parts);
//   auto runtime = KQGameRuntimeImpl::GetInstance();   // made, initialised, put in place
//
// States: not made -> made (every member present, nothing loaded) -> initialised (tables
// loaded, no user) -> destroyed at process exit. Main thread only.

#include <json/value.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "Classes/MatchKernel/Runtime/Core/IGameSession.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameMessages.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQSceneLevelRanges.h"
#include "Classes/MatchKernel/Runtime/Records/DBStore.h"
#include "libQorSDK/core/ads/QorAdListener.h"
#include "libQorSDK/core/ads/QorRewardedVideoListener.h"
#include "libQorSDK/core/internal/QorEventListener.h"
#include "libQorSDK/core/internal/QorSDKUtilListener.h"
#include "libQorSDK/core/purchase/QorIAPListenerV1.h"

class EventUserDataStore;
class IGameScene;
class KQAdLogic;
class KQCrystalStore;
class KQDailyEventLogic;
class DYNAMIC_CONFIG;
enum KQERASE_STRATEGY : int32_t;
class KQEventStoreLogic;
class KQEventStoreTable;
class KQEventUserData;
class KQFruitStore;
class KQGameAutoTestHost;
class KQGameCfgTable;
class KQIntroManager;
class KQIntroductionTable;
class KQInviteFriendLogic;
class KQLevelArchiver;
class KQLevelData;
class KQLocalNotificationLogic;
class KQLoginLogic;
class KQLoginRewardLogic;
class KQMailManager;
class KQOfferwallTable;
class KQPebbleLuaHelper;
struct KQPlayerFacts;
class KQPurchaseRecord;
class KQReportedClientErr;
class KQRewardLogic;
class KQRewardTable;
class KQRuntimeParts;
class KQScheduleManager;
class KQSceneIdToPicturesTable;
class KQSceneIdToWorldMapTable;
class KQScriptTable;
class KQServerLog;
class KQSocialManager;
class KQSocialUserData;
struct KQSocialUserInfo;
class KQStarterPackTable;
class KQStringTable;
class KQViewManager;
class UserDataStore;

class KQGameRuntimeImpl : public KQGameRuntime,
                          public qorsdk::QorIAPListenerV1,
                          public QorAdListener,
                          public IGameSession,
                          public QorSDKUtilListener,
                          public QorEventListener,
                          public QorRewardedVideoListener {
public:
    using WorldLevelTable = KQLevelTable<LEVEL_WORLD_TABLE_ENTRY>;

    // The name under which the build runs and the text the version string is made of.
    static constexpr const char* kBuildName = "Production";

    // Ownership and start-up.
    // The parts the next runtime is made with; must be set before the first GetInstance.
    static void SetParts(std::shared_ptr<KQRuntimeParts> parts);
    // The runtime, made and initialised on the first call (fatal when Init fails), and put
    // in place as KQGameRuntime::GetInstance before Init runs, so that code reached from Init
    // finds this same object.
    static std::shared_ptr<KQGameRuntimeImpl> GetInstance();
    // The runtime GetInstance made, or null: never makes one (for views that may outlive it).
    static std::shared_ptr<KQGameRuntimeImpl> GetExistingInstance();
    // A new runtime over the parts, not initialised (GetInstance and tests).
    static std::shared_ptr<KQGameRuntimeImpl> Create(std::shared_ptr<KQRuntimeParts> parts);
    // Drops the runtime and the parts, so that the next GetInstance starts afresh (tests).
    static void ResetForTests();

    ~KQGameRuntimeImpl() override;

    // The two initialisation stages; false when a step fails.
    bool Init();
    bool PostInit();
    // Enables interstitial ads and cross-promotion in the SDK.
    void InitAd();
    // Makes the social manager, the proxy of the network in use; null is fatal.
    bool InitSocialManager();
    // Clears every session object's user state, then marks the user as not bound.
    void ClearWhenLogoutUserSession();
    // Whether "data.db" existed before this start (stays so for the whole process).
    bool IsExistingUser() const override { return m_bExistingUser; }
    // "Production: 267".
    const std::string& GetGameVersionString() const { return m_strGameVersion; }
    // A configuration text of "tables/game_cfg.json" read at start-up; "" for one not read.
    const std::string& GetConfigText(const std::string& key) const;
    const std::string& GetCommunityUrlStartingWithFb() const;
    const std::string& GetCommunityUrlStartingWithHttps() const;
    const std::string& GetUrlPrefix() const;
    const std::string& GetServerUrl() const override { return m_strServerUrl; }
    const std::string& GetBIServerUrl() const { return m_strBIServerUrl; }
    // The announced update; see SetNeedUpdate.
    bool IsNewVersionAnnounced() const { return m_bNewVersion; }
    bool IsUpdateForced() const { return m_bForceUpdate; }
    const std::string& GetUpdateText() const { return m_strUpdateText; }

    // Server time: the device's up-time clock plus the offset the server's answer gave. One
    // request at a time; TryGetServerTime answers the device clock while none arrived. A time
    // outside the Unix seconds of the years 1970 to 9999 is no answer.
    void CheckServerTime();
    int64_t GetServerTime() const override;
    bool IsServerTimeReady() const { return m_iServerTimeOffset != 0; }
    int64_t TryGetServerTime() const override;
    // The server's table adjustments, applied and stored; the server's A/B keys, stored.
    void CheckAdjustTablesFromServer();
    void CheckGroupKeys();
    // The friend-invitation event window the server describes (Unix seconds; 0: none).
    void GetInviteEventDescFromServer();
    int64_t GetInviteEventBegin() const { return m_iInviteEventBegin; }
    int64_t GetInviteEventEnd() const { return m_iInviteEventEnd; }
    bool IsInInviteEvent() const { return false; }
    // Reports a received push notification to the game server.
    void trackPn(const std::string& type, const std::string& data) override;

    // Progress synchronisation. automatic is true only for the uploads the sync state machine
    // starts on its own. A server copy of the record is held while the player has to choose
    // between it and the device copy; every start of the game scene offers the choice again.
    // Asks the server for its copy of the logged-in user's record (a guest has none).
    void LoadUserData(bool automatic);
    // The load's answer for the user id asked for. A copy is taken only when it is well
    // formed and belongs to that user, who must still be the record's; anything else is a
    // failed synchronisation, logged. No server copy: the guest's progress is taken over when
    // the user has none of their own, else the device copy is kept and uploaded.
    void LoadUserDataCallback(bool ok, const std::string& userId, const Json::Value& reply);
    // The upload's answer: a conflict holds the server's copy and opens the choice at once.
    void SaveUserDataCallback(bool ok, const Json::Value& reply);
    // Applies the choice (also the archive choice dialog's answer): the chosen record becomes
    // the user's, the held copy's versions are merged in and it is dropped, and the record is
    // uploaded; logged and stopped when the user's row cannot be written or read back.
    void SelectArchiveResult(ArchiveType choice);
    // Called at each entry of the world map: once after a choice, queues the social login
    // reward on the map and shows the social pop-ups; whether it did.
    bool DoDelayActionOfSelectArchiveResult();
    // The sync indicator and the sync state machine follow a synchronisation.
    void SyncUserDataBegin(bool automatic);
    void DoWhenSyncUserDataFail(bool automatic);
    void DoWhenSyncUserDataSucceed(bool automatic);
    // Hands the activity the prompt that a newer progress was found on the server.
    void PopUpSyncUserDataDialog();
    bool HasServerUserData() const { return m_pServerUserData != nullptr; }
    // The server's copy held during a conflict; null without one.
    std::shared_ptr<KQUserData> GetServerUserData() const { return m_pServerUserData; }
    bool IsArchiveDecisionPending() const { return m_bArchiveDecisionPending; }

    // Frame and scenes.
    // The per-frame tick (seconds since the last frame), called by every scene's update.
    // While a user is bound: the holiday sale, the level presentation and the progress
    // record; always: the main-thread queue, the game scene's waiting layer, the scheduled
    // tasks and the queued friend invitations.
    void Update(float seconds);
    // The scene that runs and the map layer of the game scene (not owned; null: none).
    IGameScene* GetCurrentScene() const override { return m_pCurrentScene; }
    std::shared_ptr<KQIntroManager> GetIntroManager() const override { return m_pIntroManager; }
    void SetCurrentScene(IGameScene* scene) override { m_pCurrentScene = scene; }
    void SetWorldMapLayer(KQWorldMapLayerBase* layer) { m_pWorldMapLayer = layer; }
    // The view manager the parts made; null when they made none.
    std::shared_ptr<KQViewManager> GetViewManager() const { return m_pViewManager; }

    // Launch, once the runtime is initialised and the splash scene runs: server time, new
    // events, the server's table adjustments and A/B keys, the launch tracking.
    void DidFinishLaunching();
    // Lifecycle, called by the application delegate. Going to the background hands the
    // pending local notifications to the device; coming back tells the social manager, may
    // show an interstitial, clears the notifications and refreshes the view.
    void DidEnterBackground();
    void WillEnterForeground();

    // Interstitials. Refused while a level is shown ("User is not on worldmap layer");
    // otherwise the ad policy decides. At login a paying user gets cross-promotion instead.
    bool ShowAdAtSlot(int32_t slot, int32_t placement);
    void ShowAdOnLogin();
    void ClearAdShowTimeCount();

    // User binding. The user id is the social network's; empty is the guest.
    // Binds the session to the user, then refreshes the logics that depend on it whatever
    // the binding answered.
    void InitWhenUserLogin(const std::string& userId);
    // A new analytics session for the device, the social account in use and the progress.
    void BISessionStart();
    // Binds the progress records and every per-user logic to the user, in a fixed order;
    // the first step that fails ends the binding with false. The answer is the user-bound
    // flag.
    bool InitUserDataByUserId(const std::string& userId);
    bool PostInitUserData(const std::string& userId);
    // After the social manager reported a successful login.
    void OnLoginSuccess();
    // After a guest login, once the loading scene has finished.
    void OnGuestLogin();
    void OnLogout();
    // Forgets the social user's data on the device and on the server.
    void UnRegisterUser();
    // The number of friends the user invited, as the game server last told (0: not known).
    int32_t getNumberOfInvitedFriends() const { return m_iInvitedFriends; }
    void unsetNumberOfInvitedFriends() { m_iInvitedFriends = 0; }
    void GetNumberOfInvitedFriendsCallback(bool ok, const Json::Value& reply);
    bool IsConnectedToSocial() const override;
    // The progress record's paid flag.
    bool IsUserPaidInGame() const;
    // Blocked by the social account in use, else by the progress record's flag.
    bool GetIsBlockSocialMsg() const;
    // Only for a social user: the record's flag, then an upload of the record.
    void SetBlockSocialMsg(bool block);
    // The profile fetched after the last social login; null before one.
    std::shared_ptr<KQSocialUserInfo> GetSocialUserInfo() const { return m_pSocialUserInfo; }

    // Levels. A level runtime for the table row, initialised; empty, with a log line, when
    // the row's level file or the runtime's set-up fails. An obstacle row is played from the
    // progress record's next mission, only while it is the current level.
    std::shared_ptr<KQLevelRuntime> CreateLevel(const LEVEL_TABLE_ENTRY* entry);
    std::shared_ptr<KQLevelRuntime> CreateObstacleLevel(const LEVEL_TABLE_ENTRY* entry);
    std::shared_ptr<KQLevelRuntime> CreateLevelRuntimeBy(const LEVEL_TABLE_ENTRY* entry,
                                                         const KQLevelData& levelData);

    // A balloon level is always playable; any other level once the current level of its
    // progress record (the world's, else the event's) has reached it.
    bool CanPlayLevel(int32_t levelId) const;
    // Creates the level and starts it; false, logged, when it may not be played or cannot be
    // made. The obstacle start must produce that obstacle's mission (else false, logged); the
    // boss start sets the boss-fight stage first.
    bool StartLevelByID(int32_t levelId);
    bool StartObstacleLevelByID(int32_t levelId, int32_t missionIndex);
    bool StartBossLevelByID(int32_t levelId, KQBOSS_FIGHT_LEVEL bossFightLevel);
    // The level becomes the running one and starts its game; on success the view shows it.
    // An empty level is fatal.
    bool StartLevel(const std::shared_ptr<KQLevelRuntime>& level);
    // The archived unfinished level restored as the running one and shown, without a new
    // start; null, logged, when there is none or it cannot be restored.
    KQLevelRuntime* StartUnfinishedLevel();
    // Ends the running level (fatal without one); recordResult false keeps its result out of
    // the progress record. Then the holiday sale is asked by the result and one play counted.
    void EndCurrentLevel(bool recordResult);
    // The game scene's entry has finished: the presentation's state callback is set to the
    // screen capture, then an archive choice pending is offered; else a player who never saw
    // a tutorial starts level 1, any other enters the world map and continues an unfinished
    // level. False, logged, without a world map layer.
    bool StartGame();
    // The running level; it stays so after its end until the next start.
    std::shared_ptr<KQLevelRuntime> GetCurrentLevel() const override { return m_pLevelRuntime; }
    bool IsCurrentBalloonLevel() const;
    bool HasUnfinishedLevel() const;

    // The number the world map shows for a world level: obstacle, end-of-map and bonus rows
    // show the one of the level before them; 0, logged, without a row.
    int32_t GetShowIdOfLevelWorld(int32_t levelId) const;
    // The level's name as shown: obstacle and end-of-map rows are named after the level
    // before them (of the same table).
    std::string GetLevelShowNameByLevelId(int32_t levelId) const;

    // Map scenes: the world levels each holds (from the world table's rows), in scene id
    // order, and the scene tables' files and pictures. See KQSceneLevelRanges.
    void PopulateMapFromSceneIdToStartAndEndLevelId(int32_t sceneId, int32_t levelId);
    int32_t GetSceneId(int32_t levelId) const { return m_kSceneLevelRanges.GetSceneId(levelId); }
    int32_t GetStartLevel(int32_t sceneId) const;
    int32_t GetEndLevel(int32_t sceneId) const;
    bool GetNextSceneId(int32_t sceneId, int32_t& next) const;
    bool GetPreviousSceneId(int32_t sceneId, int32_t& previous) const;
    int32_t GetNumberOfScenes() const;
    const std::set<int32_t>& GetSceneIds() const;
    std::string GetWorldMapCcbFileName(int32_t sceneId) const;
    std::string GetWorldMapIconFileName(int32_t sceneId) const;
    const std::set<std::string>& GetPictures(int32_t sceneId) const;

    // Tables, records and logics (null before they are made).
    std::shared_ptr<WorldLevelTable> GetWorldLevelTable() const { return m_pWorldLevelTable; }
    std::shared_ptr<KQLoginLogic> GetLoginLogic() const { return m_pLoginLogic; }
    std::shared_ptr<KQSocialManager> GetSocialManager() const { return m_pSocialManager; }
    std::shared_ptr<KQMailManager> GetMailManager() const { return m_pMailManager; }
    std::shared_ptr<KQSocialUserData> GetSocialUserData() const { return m_pSocialUserData; }
    std::shared_ptr<KQInviteFriendLogic> GetInviteFriendLogic() const {
        return m_pInviteFriendLogic;
    }
    std::shared_ptr<KQEventUserData> GetEventUserData() const { return m_pEventUserData; }
    std::shared_ptr<KQLoginRewardLogic> GetLoginRewardLogic() const { return m_pLoginRewardLogic; }
    std::shared_ptr<KQScheduleManager> GetScheduleManager() const { return m_pScheduleManager; }
    std::shared_ptr<KQGameCfgTable> GetGameCfgTable() const { return m_pGameCfgTable; }
    std::shared_ptr<KQStringTable> GetStringTable() const { return m_pStringTable; }

    // IGameSession: the runtime keeps nothing of the user beyond the binding.
    void OnSessionCleared() override {}

    // QorSDKUtilListener.
    GameOptions* CreateGameOptions() override;
    QorPaymentChannelInfo* GetPaymentChannelInfo(QorPaymentChannelTypes type) override;
    qorsdk::QorIAPListenerV1* GetIAPListener() override { return this; }
    QorAdListener* GetAdListener() override { return this; }

    // QorAdListener: the ad policy answers, except that no ad shows while a level is shown
    // ("User is not on worldmap layer").
    void OnAdFinished(const char* channel, int placement, QOR_AD_SHOW_RESULTS result) override;
    bool CanShowAdImmediately() override;

    // QorRewardedVideoListener: the game is silent and its frames stop while a video plays;
    // afterwards music and sound follow the settings again and the free-crystal dialog
    // tells of the reward.
    void onRewardedVideoBegin() override;
    void onRewardedVideoEnd() override;
    void onRewardedVideoFinished() override;

    // QorIAPListenerV1, from any thread: each result is queued for the main thread, in the
    // order the store reported them; the waiting overlay is raised and lowered there too.
    void onReceivedProducts(const qorsdk::ProductListV1& products) override;
    void onIAPError(const std::string& sku) override;
    void onIAPCancelled(const std::string& sku) override;
    void onIAPSuccess(const std::string& orderId, const std::string& sku,
                      const std::string& text) override;
    void onIAPLocalFinished(const std::string& orderId, const std::string& sku) override;
    void onIAPFailed(const std::string& text) override;
    void onIAPTransactionRaiseOn() override;
    void onIAPTransactionRaiseOff() override;

    // Store purchases. Raises the waiting overlay, asks the SDK's purchase handler to buy and
    // records the analytics event "buy_<id>"; true (the result comes to the listener).
    bool PurchaseIAPProduct(const std::string& productId) override;
    // After every granted store purchase: the first one marks the player as paying and grants
    // the first-purchase reward (the starter pack's own when it was bought in its offer).
    void ExecuteFirstPaidReward();
    // The crystal store's product ids, in table order.
    std::vector<std::string> GetIAPProductIDs() const;

    // A newer version: queued for the main thread (any thread). The world map asks at each
    // entry; on the game scene the announcement is shown, on any scene it is cleared; the
    // answer is whether there was one.
    void NewVersionAvaiable(int version, bool forced, const std::string& text) override;
    bool HandleVersionUpdate();
    // Opens the support mail; a non-empty text prefixes the subject.
    void ContactUS(const std::string& text);
    // While a holiday sale runs, posts it to the social network.
    void AutoPostHolidayEvent();
    // The offer wall gave crystals: a positive count arrives as a local crystal mail.
    void DidGetTapJoyCrystalsSucceed(const std::string& name, int32_t crystals);
    // The offer wall could not give crystals: the text, in a message box on the game scene.
    void DidGetTapJoyCrystalsFailed(const std::string& text);
    // Hands the script table to the pricing scripts, which fetch the scripts that changed;
    // also after every re-parse of the table.
    void UpdateScript();
    // Hands the pending local notifications to the device, or clears them.
    void RegisterLocalNotifications();
    void ClearLocalNotifications();
    // Equal length and equal once both are lower-cased.
    static bool caseInsensitiveStringCompare(const std::string& a, const std::string& b);

    // KQGameRuntime.
    bool IsUserInited() const override { return m_bUserInited; }
    const KQGameMessages& GetGameMessages() const override { return m_kGameMessages; }
    void ScheduleLocalNotifaction() override;
    void SetNeedUpdate(bool forced, const std::string& text) override;
    std::shared_ptr<KQCrystalStoreLogic> GetCrystalStoreLogic() const override {
        return m_pCrystalStoreLogic;
    }
    std::shared_ptr<KQSocialGameData> GetSocialGameData() const override {
        return m_pSocialGameData;
    }
    std::shared_ptr<KQLevelLogic> GetLevelLogic() const override { return m_pLevelLogic; }
    std::shared_ptr<KQItemTable> GetItemTable() const override { return m_pItemTable; }
    // The balloon event's item table ("tables/balloon_item.json"); null while not made.
    std::shared_ptr<KQItemTable> GetBalloonItemTable() const { return m_pBalloonItemTable; }
    KQWorldMapLayerBase* GetWorldMapLayer() const override { return m_pWorldMapLayer; }
    std::shared_ptr<KQUserData> GetUserData() const override { return m_pUserData; }
    std::shared_ptr<KQMerchandiseLogic> GetMerchandiseLogic() const override {
        return m_pMerchandiseLogic;
    }
    std::shared_ptr<KQWeekendSaleLogic> GetWeekendSaleLogic() const override {
        return m_pWeekendSaleLogic;
    }
    std::shared_ptr<KQStarterPackLogic> GetStarterPackLogic() const override {
        return m_pStarterPackLogic;
    }
    std::shared_ptr<KQSpecialOfferManager> GetSpecialOfferManager() const override {
        return m_pSpecialOfferManager;
    }
    std::shared_ptr<IMessageBox> GetMessageBox() const override;
    // The table row of the id by its type: obstacle rows through CreateObstacleLevel,
    // others through CreateLevel.
    std::shared_ptr<KQLevelRuntime> CreateLevelById(int32_t levelId) override;
    // The A/B level tests' records: sent only for the player's current level (the next one
    // after a win) while the A/B keys ask for them; a group the server assigns to the next
    // level is kept when none is known yet.
    void RecordBeginLevel(int32_t levelId) override;
    void RecordEndLevel(int32_t levelId, bool won) override;
    void SendUserRecordToServer(bool automatic) override;
    // Counts one save of this device in the record's version and uploads the record.
    void SaveUserData(bool automatic) override;
    void OnUserDataSynchronized(bool changed) override;
    std::shared_ptr<KQAnimation> GetAnimation() const override;
    std::shared_ptr<KQABGroupKey> GetABGroupKey() const override { return m_pABGroupKey; }
    std::shared_ptr<KQAutoTest> GetAutoTest() const override { return m_pAutoTest; }
    std::shared_ptr<KQSetting> GetSetting() const override { return m_pSetting; }
    std::shared_ptr<KQMerchandiseTable> GetMerchandiseTable() const override {
        return m_pMerchandiseTable;
    }
    // The fruit store's packs ("tables/fruit_store.json").
    std::shared_ptr<KQFruitStore> GetFruitStore() const { return m_pFruitStore; }
    std::shared_ptr<KQWeekEventLogic> GetWeekEventLogic() const override {
        return m_pWeekEventLogic;
    }
    std::shared_ptr<KQBalloonEventLogic> GetBalloonEventLogic() const override {
        return m_pBalloonEventLogic;
    }
    std::shared_ptr<KQRewardLogic> GetRewardLogic() const override { return m_pRewardLogic; }
    std::shared_ptr<KQEventStoreTable> GetEventStoreTable() const override {
        return m_pEventStoreTable;
    }
    std::shared_ptr<KQEventStoreLogic> GetEventStoreLogic() const { return m_pEventStoreLogic; }

private:
    explicit KQGameRuntimeImpl(std::shared_ptr<KQRuntimeParts> parts);

    // Init step 8: the tables in their fixed order.
    void LoadTables();
    // The server logs ask the runtime for the player's facts and the server's report switch;
    // a crystal log that cannot store itself reports to the error queue.
    void BindServerLogs();
    KQPlayerFacts PlayerFacts() const;
    // A level is running in its game phase.
    bool IsLevelBeingPlayed() const;
    // The presentation shows a level, where no ad may show: logged.
    bool IsLevelShownRefusingAds() const;
    // Login listener step: the rewarded-video provider by the build and the server.
    void InitRewardedVideo(const DYNAMIC_CONFIG& dynamicConfig);
    // The reply's "user_data" as a copy of the record of the user id, or null, logged (the
    // operation names the log lines) when it is not text of a well-formed record of that user.
    std::shared_ptr<KQUserData> ReadServerCopy(const char* operation, const Json::Value& reply,
                                               const std::string& userId) const;
    // The world table's row of the id, or null.
    const LEVEL_WORLD_TABLE_ENTRY* FindWorldRow(int32_t levelId) const;
    // A level that may be played, made; null, logged, otherwise.
    std::shared_ptr<KQLevelRuntime> CreatePlayableLevel(int32_t levelId);
    // The presentation's state callback outside automatic play: after a level screen (state
    // 3), the next return to state 1 captures the screen once.
    void OnPresentationStateForCapture(int32_t state);
    // The presentation's state callback in automatic play: each wait for a move (state 2)
    // makes the move the strategy finds.
    void PlayNextMove(int32_t state, KQERASE_STRATEGY strategy);
    // Plays the level file of the "level" launch option under a row built here.
    void StartOptionLevel(const std::string& levelFile);
    // The listener of the login logic's answer, registered at each binding.
    void OnLoginToServerFinished(const std::shared_ptr<KQLoginLogic>& loginLogic);
    // OnLoginSuccess steps 4 and 11.
    void RefreshFriends();
    void FetchSocialUserInfo();
    // PostInit step 6: the pricing scripts read, put in place and refreshed from the table.
    bool InitPricingScripts();
    // PostInit steps 2 and 7.
    void ReadConfigTexts();
    void InitAdNetworks();
    // PostInit step 5: a crystal change queues one upload per kind until the next drain.
    void ListenToCrystalChanges();

    // The GAMEDATA records the members are stored in; first, so that they outlive the members.
    DBStore m_kSettingStore{KQ_DBDATA_SETTING};
    DBStore m_kSocialUserDataStore{KQ_DBDATA_SOCIAL_USERDATA};
    DBStore m_kMailStore{KQ_DBDATA_MAIL};
    DBStore m_kSocialManagerStore{KQ_DBDATA_SOCIAL_MANAGER};
    DBStore m_kPurchaseRecordStore{KQ_DBDATA_PURCHASE_RECORD};
    DBStore m_kServerLogStore{KQ_DBDATA_SERVER_LOG};
    DBStore m_kTableAdjustStore{KQ_DBDATA_TABLE_ADJUST};
    DBStore m_kLevelArchiveStore{KQ_DBDATA_LEVEL_ARCHIVE};
    DBStore m_kClientErrorStore{KQ_DBDATA_CLIENT_ERROR};
    DBStore m_kLoginConfigStore{KQ_DBDATA_LOGIN_CONFIG};
    DBStore m_kOldPricingScriptStore{KQ_DBDATA_PRICING_SCRIPT_1};
    DBStore m_kPricingScriptStore{KQ_DBDATA_PRICING_SCRIPT_2};
    // Members in the order they are made; the session objects among them register in it.
    std::shared_ptr<KQRuntimeParts> m_pParts;
    std::shared_ptr<KQLevelRuntime> m_pLevelRuntime;
    std::shared_ptr<KQUserData> m_pUserData;
    std::shared_ptr<KQEventUserData> m_pEventUserData;
    std::shared_ptr<KQUserData> m_pServerUserData;
    std::shared_ptr<KQSetting> m_pSetting;
    std::shared_ptr<KQSocialUserData> m_pSocialUserData;
    std::shared_ptr<KQPurchaseRecord> m_pPurchaseRecord;
    std::shared_ptr<KQScriptTable> m_pScriptTable;
    std::shared_ptr<KQCrystalStore> m_pCrystalStore;
    std::shared_ptr<KQFruitStore> m_pFruitStore;
    std::shared_ptr<KQOfferwallTable> m_pOfferwallTable;
    std::shared_ptr<KQEventStoreTable> m_pEventStoreTable;
    std::shared_ptr<KQMerchandiseTable> m_pMerchandiseTable;
    std::shared_ptr<KQEventStoreLogic> m_pEventStoreLogic;
    std::shared_ptr<KQRewardTable> m_pRewardTable;
    std::shared_ptr<KQIntroductionTable> m_pIntroductionTable;
    std::shared_ptr<KQItemTable> m_pItemTable;
    std::shared_ptr<KQItemTable> m_pBalloonItemTable;
    std::shared_ptr<KQStringTable> m_pStringTable;
    std::shared_ptr<KQStarterPackTable> m_pStarterPackTable;
    std::shared_ptr<KQRewardLogic> m_pRewardLogic;
    std::shared_ptr<KQMerchandiseLogic> m_pMerchandiseLogic;
    std::shared_ptr<KQLevelLogic> m_pLevelLogic;
    std::shared_ptr<KQCrystalStoreLogic> m_pCrystalStoreLogic;
    std::shared_ptr<KQLoginLogic> m_pLoginLogic;
    std::shared_ptr<KQDailyEventLogic> m_pDailyEventLogic;
    std::shared_ptr<KQIntroManager> m_pIntroManager;
    std::shared_ptr<KQWeekEventLogic> m_pWeekEventLogic;
    std::shared_ptr<KQBalloonEventLogic> m_pBalloonEventLogic;
    std::shared_ptr<KQAdLogic> m_pAdLogic;
    std::shared_ptr<KQLoginRewardLogic> m_pLoginRewardLogic;
    std::shared_ptr<KQInviteFriendLogic> m_pInviteFriendLogic;
    std::shared_ptr<KQLocalNotificationLogic> m_pLocalNotificationLogic;
    std::shared_ptr<KQStarterPackLogic> m_pStarterPackLogic;
    std::shared_ptr<KQWeekendSaleLogic> m_pWeekendSaleLogic;
    std::shared_ptr<KQGameCfgTable> m_pGameCfgTable;
    KQGameMessages m_kGameMessages;
    // Set by the game scene while it runs; not owned.
    KQWorldMapLayerBase* m_pWorldMapLayer = nullptr;
    std::unique_ptr<KQLevelArchiver> m_pLevelArchiver;
    std::shared_ptr<KQSocialManager> m_pSocialManager;
    std::shared_ptr<KQSocialGameData> m_pSocialGameData;
    std::shared_ptr<KQMailManager> m_pMailManager;
    // The world table reads its level files from the data package through this source.
    KQZIPFileMgrSource m_kPackageSource;
    // The level file of the "level" launch option, when the engine's file utilities have it.
    EngineFileSource m_kEngineSource;
    // The table row built for the "level" launch option; its level keeps a pointer to it.
    LEVEL_WORLD_TABLE_ENTRY m_kOptionLevelEntry;
    std::shared_ptr<WorldLevelTable> m_pWorldLevelTable;
    std::shared_ptr<KQScheduleManager> m_pScheduleManager;
    std::shared_ptr<KQServerLog> m_pServerLog;
    std::shared_ptr<KQReportedClientErr> m_pReportedClientErr;
    std::shared_ptr<KQPebbleLuaHelper> m_pPebbleLuaHelper;
    std::shared_ptr<KQSceneIdToPicturesTable> m_pSceneIdToPicturesTable;
    std::shared_ptr<KQSceneIdToWorldMapTable> m_pSceneIdToWorldMapTable;
    KQSceneLevelRanges m_kSceneLevelRanges;
    bool m_bExistingUser = false;
    bool m_bNewVersion = false;
    bool m_bForceUpdate = false;
    std::map<std::string, std::string> m_mapConfigTexts;
    std::string m_strServerUrl;
    std::string m_strBIServerUrl;
    std::string m_strUpdateText;
    std::string m_strGameVersion;
    // Seconds; 0 while no answer arrived.
    int64_t m_iServerTimeOffset = 0;
    bool m_bServerTimeRequested = false;
    int64_t m_iInviteEventBegin = 0;
    int64_t m_iInviteEventEnd = 0;
    // A choice was applied; the next world map entry grants the social login reward.
    bool m_bArchiveDecisionPending = false;
    // The bound user had no row before this binding.
    bool m_bUserRowIsNew = false;
    bool m_bLevelScreenShown = false;
    bool m_bUserInited = false;
    int32_t m_iInvitedFriends = 0;
    std::shared_ptr<KQABGroupKey> m_pABGroupKey;
    IGameScene* m_pCurrentScene = nullptr;
    std::shared_ptr<KQSocialUserInfo> m_pSocialUserInfo;
    // The stores of the bound user's rows, made at the first binding.
    std::unique_ptr<UserDataStore> m_pUserDataStore;
    std::unique_ptr<EventUserDataStore> m_pEventUserDataStore;
    std::shared_ptr<KQSpecialOfferManager> m_pSpecialOfferManager;
    std::shared_ptr<KQViewManager> m_pViewManager;
    // The automatic play test over this runtime's view; stepped by Update when the launch
    // options ask for it.
    std::unique_ptr<KQGameAutoTestHost> m_pAutoTestHost;
    std::shared_ptr<KQAutoTest> m_pAutoTest;
};
