/*
 * Builds the runtime, brings it up in a fixed order and takes it down again. GetInstance creates
 * the object from the parts, publishes it and runs Init, which opens the database, loads the
 * settings and tables, connects the social and log services and ends by calling PostInit for the
 * event, login, pricing and ad set-up. Several services receive callbacks that read the runtime's
 * members when called rather than copies made at start-up, so they follow later changes. A failed
 * step makes Init return false, which GetInstance treats as fatal.
 */
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"

#include <json/writer.h>

#include <array>
#include <utility>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQGameVersion.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQGameCfgTable.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Data/KQIntroductionTable.h"
#include "Classes/MatchKernel/Data/KQSceneIdToPicturesTable.h"
#include "Classes/MatchKernel/Data/KQSceneIdToWorldMapTable.h"
#include "Classes/MatchKernel/Data/KQScriptTable.h"
#include "Classes/MatchKernel/Data/KQStringTable.h"
#include "Classes/MatchKernel/GameRuntime/KQGameAutoTestHost.h"
#include "Classes/MatchKernel/Level/KQLevelArchiver.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQABGroupKey.h"
#include "Classes/MatchKernel/Runtime/Core/KQAutoTest.h"
#include "Classes/MatchKernel/Runtime/Core/KQCustomMessage.h"
#include "Classes/MatchKernel/Runtime/Core/KQRuntimeParts.h"
#include "Classes/MatchKernel/Runtime/Core/KQScheduleManager.h"
#include "Classes/MatchKernel/Runtime/Economy/KQBalloonEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEconomyTables.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQPurchaseRecord.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekEventLogic.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/MatchKernel/Runtime/Records/EventUserDataStore.h"
#include "Classes/MatchKernel/Runtime/Records/KQArchiveVersion.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Records/UserDataStore.h"
#include "Classes/MatchKernel/Runtime/Session/KQAdLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQLocalNotificationLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailManager.h"
#include "Classes/MatchKernel/Runtime/Session/KQRecordPnInformationManager.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Network/KQReportedClientErr.h"
#include "Classes/Network/KQServerLog.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/Social/KQSocialUserInfo.h"
#include "Classes/Social/Networks/KQSocialNetworkPeers.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorBIAnalytics.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

constexpr const char* kAssetArchive = "assets/gameres.001";

// The texts of "tables/game_cfg.json" the runtime hands out.
constexpr std::array kConfigTextKeys = {
    "COMMUNITY_URL_STARTING_WITH_FB",
    "COMMUNITY_URL_STARTING_WITH_HTTPS",
    "SUPPORT_EMAIL",
    "EMAIL_SUBJECT",
    "ICON_URL",
    "DEEPLINK_URL",
    "LEVEL_ICON_URL",
    "FB_WEEKEVENT_SHARE_ICON_URL",
    "FB_WEEKEVENT_3LEVEL_REWARD_SHARE_ICON_URL",
    "FB_WEEKEVENT_CLEAR_SHARE_ICON_URL",
    "FB_WEEKEVENT_RANK_REWARD_SHARE_ICON_URL",
    "FB_DAILYEVENT_COLLECT_REWARD_SHARE_ICON_URL",
    "FB_DAILYEVENT_PASS_SHARE_ICON_URL",
    "FB_DAILYEVENT_RANK_REWARD_SHARE_ICON_URL",
    "FB_DAILYBONUS_SHARE_ICON_URL",
    "FB_GIFT_SHARE_ICON_URL",
    "FB_WEEKEND_SALE_SHARE_ICON_URL",
    "URL_PREFIX",
};

// The analytics client hands over its record as JSON text and wants the reply as text; the
// game-server client posts and answers JSON.
void PostAnalyticsRecord(const std::string& url, const std::string& body,
                         QorBIAnalytics::PostCompletion completion) {
    Json::Value record;
    // Text that does not parse is never posted; the completion, which may be empty, hears of it at
    // once with false and no text.
    if (!ParseJsonText(body, record, false)) {
        QorLog(2, "KQGameRuntime, analytics record for %s refused: not JSON", url.c_str());
        if (completion) {
            completion(false, std::string());
        }
        return;
    }
    KQGameNetwork::CallPostHTTPRequest(
        url, record, [completion = std::move(completion)](bool ok, const Json::Value& reply) {
            // The reply is turned into text just for a successful post; a failed one passes an
            // empty string, so a caller must look at the flag first.
            if (completion) {
                completion(ok, ok ? CompactJsonText(reply) : std::string());
            }
        });
}

// The unique codes that keep one upload per kind of crystal change queued.
constexpr int kCrystalIncreasedUploadCode = 99999;
// Differs from the code for increases so that a queued upload of one kind does not stand in for
// the other.
constexpr int kCrystalDecreasedUploadCode = 88888;

// Returned by reference so that callers can assign or reset the slot itself. Being local to the
// function, it is made at first use and does not depend on the order in which other globals are
// set up.
std::shared_ptr<KQRuntimeParts>& Parts() {
    static std::shared_ptr<KQRuntimeParts> parts;
    return parts;
}

std::shared_ptr<KQGameRuntimeImpl>& Instance() {
    static std::shared_ptr<KQGameRuntimeImpl> instance;
    return instance;
}

// Loads one table of the start-up list, naming it in the log so the order can be followed.
template <typename Table, typename... Source>
void LoadTable(Table& table, const char* path, Source*... source) {
    // Logged before the load, so a load that stops the program leaves its path as the last line.
    // The source pack is empty for most tables, giving Load(path); the world level table passes
    // one source, giving Load(path, source).
    QorLog("KQGameRuntime::Init, load %s", path);
    table.Load(path, source...);
}

}  // namespace

// Affects the next runtime to be made: one that exists already keeps the parts it was constructed
// with.
void KQGameRuntimeImpl::SetParts(std::shared_ptr<KQRuntimeParts> parts) {
    Parts() = std::move(parts);
}

std::shared_ptr<KQGameRuntimeImpl> KQGameRuntimeImpl::GetInstance() {
    // A reference to the slot, not a copy: the assignment below is visible to a nested GetInstance
    // call from within Init, which then returns this object instead of making a second one and
    // starting Init again.
    std::shared_ptr<KQGameRuntimeImpl>& instance = Instance();
    if (!instance) {
        QOR_REQUIRE(Parts() != nullptr, "the runtime's parts must be set before its first use");
        instance = Create(Parts());
        KQGameRuntime::SetInstance(instance);
        if (!instance->Init()) {
            QOR_FATAL("Could not initialize KQGameRuntime...");
        }
    }
    return instance;
}

std::shared_ptr<KQGameRuntimeImpl> KQGameRuntimeImpl::GetExistingInstance() {
    return Instance();
}

// The parts must not be null, since the constructor calls them without a check. The constructor is
// private, which rules out make_shared and is why new is used here.
std::shared_ptr<KQGameRuntimeImpl> KQGameRuntimeImpl::Create(
    std::shared_ptr<KQRuntimeParts> parts) {
    return std::shared_ptr<KQGameRuntimeImpl>(new KQGameRuntimeImpl(std::move(parts)));
}

void KQGameRuntimeImpl::ResetForTests() {
    // The base class's pointer goes first, so it no longer leads to the runtime while that is
    // being destroyed. The runtime holds its own share of the parts, so they last until its
    // destructor is done even if this slot is emptied.
    KQGameRuntime::SetInstance(nullptr);
    Instance().reset();
    Parts().reset();
}

// Members are constructed in the order the class declares them, whatever the order written here.
// That order carries dependencies: the parts come before everything they create, the fruit store
// before the merchandise logic, the starter pack table before its logic, and the view manager
// before the play test's host, which takes its raw pointer. Moving a declaration in the header can
// therefore hand out a null pointer.
KQGameRuntimeImpl::KQGameRuntimeImpl(std::shared_ptr<KQRuntimeParts> parts)
    : m_pParts(std::move(parts)),
      m_pUserData(KQUserData::Create()),
      m_pEventUserData(m_pParts->CreateEventUserData()),
      m_pSetting(KQSetting::Create()),
      m_pSocialUserData(m_pParts->CreateSocialUserData()),
      m_pPurchaseRecord(m_pParts->CreatePurchaseRecord()),
      m_pScriptTable(std::make_shared<KQScriptTable>()),
      m_pCrystalStore(std::make_shared<KQCrystalStore>()),
      m_pFruitStore(std::make_shared<KQFruitStore>()),
      m_pOfferwallTable(std::make_shared<KQOfferwallTable>()),
      m_pEventStoreTable(std::make_shared<KQEventStoreTable>()),
      m_pMerchandiseTable(std::make_shared<KQMerchandiseTable>()),
      m_pEventStoreLogic(m_pParts->CreateEventStoreLogic()),
      m_pRewardTable(std::make_shared<KQRewardTable>()),
      m_pIntroductionTable(std::make_shared<KQIntroductionTable>()),
      m_pItemTable(std::make_shared<KQItemTable>()),
      m_pBalloonItemTable(std::make_shared<KQItemTable>()),
      m_pStringTable(std::make_shared<KQStringTable>()),
      m_pStarterPackTable(std::make_shared<KQStarterPackTable>()),
      m_pRewardLogic(m_pParts->CreateRewardLogic()),
      m_pMerchandiseLogic(m_pParts->CreateMerchandiseLogic(m_pFruitStore)),
      m_pLevelLogic(std::make_shared<KQLevelLogic>()),
      m_pCrystalStoreLogic(m_pParts->CreateCrystalStoreLogic()),
      m_pLoginLogic(std::make_shared<KQLoginLogic>()),
      m_pDailyEventLogic(m_pParts->CreateDailyEventLogic()),
      m_pIntroManager(m_pParts->CreateIntroManager()),
      m_pWeekEventLogic(m_pParts->CreateWeekEventLogic()),
      m_pBalloonEventLogic(m_pParts->CreateBalloonEventLogic()),
      m_pAdLogic(m_pParts->CreateAdLogic()),
      m_pLoginRewardLogic(m_pParts->CreateLoginRewardLogic()),
      m_pInviteFriendLogic(m_pParts->CreateInviteFriendLogic()),
      m_pLocalNotificationLogic(m_pParts->CreateLocalNotificationLogic()),
      m_pStarterPackLogic(m_pParts->CreateStarterPackLogic(m_pStarterPackTable)),
      m_pWeekendSaleLogic(m_pParts->CreateWeekendSaleLogic()),
      m_pGameCfgTable(std::make_shared<KQGameCfgTable>()),
      m_pSocialGameData(m_pParts->CreateSocialGameData()),
      m_pMailManager(m_pParts->CreateMailManager()),
      m_pWorldLevelTable(std::make_shared<WorldLevelTable>()),
      m_pScheduleManager(std::make_shared<KQScheduleManager>()),
      m_pServerLog(m_pParts->CreateServerLog()),
      m_pReportedClientErr(m_pParts->CreateReportedClientErr()),
      m_pPebbleLuaHelper(KQPebbleLuaHelper::Create()),
      m_pSceneIdToPicturesTable(std::make_shared<KQSceneIdToPicturesTable>()),
      m_pSceneIdToWorldMapTable(std::make_shared<KQSceneIdToWorldMapTable>()),
      m_pABGroupKey(std::make_shared<KQABGroupKey>()),
      m_pSpecialOfferManager(m_pParts->CreateSpecialOfferManager()),
      m_pViewManager(m_pParts->GetViewManager()),
      m_pAutoTestHost(std::make_unique<KQGameAutoTestHost>(*this, m_pViewManager.get())),
      m_pAutoTest(std::make_shared<KQAutoTest>(
          KQAutoTest::ModeOfGameOptions(QorSDKUtil::getInstance()->GetGameOptions()),
          m_pAutoTestHost.get())) {
    // Every "user/query" reply of the social managers reaches this runtime's friends' data;
    // the network managers made by type use this runtime's services.
    KQSocialManager::SetSocialGameData(m_pSocialGameData);
    // These callbacks capture the raw runtime pointer, so they must not outlast it; the destructor
    // replaces the whole shared object for that reason.
    KQSocialNetworkPeers& peers = KQSocialNetworkPeers::Shared();
    peers.resetAdTimer = [this] {
        if (m_pAdLogic) {
            m_pAdLogic->ResetAdShowTimeCount();
        }
    };
    // Looked up at call time: the texts are read later, in PostInit, and until then each key gives
    // an empty text.
    peers.configText = [this](const std::string& key) { return GetConfigText(key); };
    // Comes from the deploy configuration, whereas GetServerUrl answers with the address read from
    // the game configuration table.
    peers.serverUrl = [] {
        return KQDeployConfig::GetInstance().GetString(KQDeployConfig::SERVER_URL);
    };
    peers.userData = [this] { return m_pUserData; };
}

KQGameRuntimeImpl::~KQGameRuntimeImpl() {
    // Drops the callbacks that captured this runtime before any member they use is destroyed.
    KQSocialNetworkPeers::Shared() = KQSocialNetworkPeers();
    // The table's hook and the helper in place are this runtime's.
    KQScriptTable::SetUpdateScriptHook(nullptr);
    // Cleared just when the helper in place is this runtime's own, so one that was installed later
    // by someone else stays.
    if (KQPebbleLuaHelper::GetInstance() == m_pPebbleLuaHelper) {
        KQPebbleLuaHelper::SetInstance(nullptr);
    }
    // The archiver works on a database record, so it is released while the database is still open.
    // The other members are destroyed after this body, thus after Close, and a save from one of
    // their destructors would come too late.
    m_pLevelArchiver.reset();
    KQDBHandler::GetInstance()->Close();
}

bool KQGameRuntimeImpl::Init() {
    engine::FileUtils::shared().setArchive(kAssetArchive);
    QorBIAnalytics::RegisterNetWork(PostAnalyticsRecord);
    // Must be asked before the database handler's Init below, which opens the database: afterwards
    // a first start could no longer be told from a later one.
    m_bExistingUser = KQDBHandler::IsDBExist();
    if (!QorSDKUtil::getInstance()->Init(this, true)) {
        QOR_FATAL("cannot initialize the QorSDKUtil");
    }
    InitAd();
    if (KQVersionConfig::Config().m_bPushNotificationEnabled) {
        KQRecordPnInformationManager::getInstance()->setPnValueWhenInitialization();
    }
    KQDBHandler::GetInstance()->Init();
    // The first of the stored records to be read, so the database has to be initialised by now.
    // The second Init is skipped when the first fails.
    if (!m_pSetting->Init(&m_kSettingStore) || !m_pPurchaseRecord->Init(&m_kPurchaseRecordStore)) {
        return false;
    }
    // Each save of the progress record counts under this installation's id.
    KQArchiveVersion::SetDeviceIdSource([setting = std::weak_ptr<KQSetting>(m_pSetting)] {
        // The source is kept in a static place, so it holds the settings weakly: it neither
        // prolongs their life nor touches them once they are gone, and then answers with an empty
        // id.
        const std::shared_ptr<KQSetting> settings = setting.lock();
        return settings ? settings->GetDeviceUniqueId() : std::string();
    });
    // Needs the archive set at the top, and must come before PostInit, which reads the
    // configuration texts and the server addresses from these tables.
    LoadTables();
    KQTableBase::Init(&m_kTableAdjustStore);
    if (!InitSocialManager()) {
        return false;
    }
    if (!m_pMailManager->Initialize(&m_kMailStore) ||
        !m_pSocialUserData->Init(&m_kSocialUserDataStore)) {
        return false;
    }
    m_pServerLog->Init(&m_kServerLogStore);
    m_pReportedClientErr->Init(&m_kClientErrorStore);
    // Done once both logs have read their stores and before PostInit, so that errors during the
    // second stage already find the logs connected.
    BindServerLogs();
    return PostInit();
}

void KQGameRuntimeImpl::BindServerLogs() {
    // The function is handed over, not its result: no user is bound yet, and facts taken now would
    // stay at their defaults.
    const auto facts = [this] { return PlayerFacts(); };
    m_pServerLog->SetPlayerFacts(facts);
    m_pReportedClientErr->SetPlayerFacts(facts);
    m_pServerLog->SetReportedClientErr(m_pReportedClientErr);
    m_pReportedClientErr->SetReportSwitch(
        [this] { return m_pLoginLogic->GetDynamicConfig().IsReportClientErr(); });
    KQServerLog::SetInstance(m_pServerLog);
    KQDBHandler::GetInstance()->SetReportedClientErr(m_pReportedClientErr);
}

KQPlayerFacts KQGameRuntimeImpl::PlayerFacts() const {
    KQPlayerFacts facts;
    // Without a bound user the user's fields keep their defaults. The level is filled in
    // independently and may be one that has ended, as the pointer stays set until the next start.
    if (m_bUserInited) {
        facts.socialUserId = m_pUserData->GetSocialUserId();
        facts.currentLevel = m_pUserData->GetCurrentLevel();
        facts.crystals = m_pUserData->GetCrystalCount();
    }
    if (m_pLevelRuntime) {
        facts.playLevel = m_pLevelRuntime->GetLevelId();
    }
    return facts;
}

void KQGameRuntimeImpl::LoadTables() {
    LoadTable(*m_pScriptTable, "tables/script.json");
    LoadTable(*m_pGameCfgTable, "tables/game_cfg.json");
    LoadTable(*m_pWorldLevelTable, "tables/level_table.json", &m_kPackageSource);
    // Feeds each world row's scene and level id into the scene ranges, so that GetSceneId can
    // answer from them. It has to follow the world table's load, since an empty table would leave
    // the ranges empty.
    for (const LEVEL_WORLD_TABLE_ENTRY& row : m_pWorldLevelTable->GetEntries()) {
        PopulateMapFromSceneIdToStartAndEndLevelId(row.m_iSceneId, row.m_ID);
    }
    LoadTable(*m_pCrystalStore, "tables/crystal_store.json");
    LoadTable(*m_pFruitStore, "tables/fruit_store.json");
    LoadTable(*m_pOfferwallTable, "tables/offerwall_table.json");
    LoadTable(*m_pEventStoreTable, "tables/event_store.json");
    LoadTable(*m_pMerchandiseTable, "tables/merchandise.json");
    LoadTable(*m_pRewardTable, "tables/reward.json");
    LoadTable(*m_pIntroductionTable, "tables/introduction.json");
    LoadTable(*m_pItemTable, "tables/item.json");
    // The same table class as the line above but a separate object, so the balloon event's items
    // do not mix with the ordinary ones.
    LoadTable(*m_pBalloonItemTable, "tables/balloon_item.json");
    LoadTable(*m_pStringTable, "tables/string.json");
    LoadTable(*m_pSceneIdToPicturesTable, "tables/sceneid_to_pictures.json");
    LoadTable(*m_pSceneIdToWorldMapTable, "tables/sceneid_to_worldmap.json");
    LoadTable(*m_pStarterPackTable, "tables/starter_pack.json");
}

bool KQGameRuntimeImpl::PostInit() {
    // An answer of 2 marks the settings as logged in and saves them at once; any other answer
    // leaves them as Init loaded them. The settings must have been initialised before this.
    if (KQDBHandler::GetInstance()->CheckAndTransferUserData() == 2) {
        QorLog("Setting login");
        m_pSetting->SetLogined(true);
        m_pSetting->Save();
    }
    // Has to precede the event logics below, which are given the server address this call fills
    // in.
    ReadConfigTexts();
    m_strGameVersion = std::string(kBuildName) + ": " + std::to_string(KQ_GAME_VERSION);
    m_pLevelArchiver = std::make_unique<KQLevelArchiver>(&m_kLevelArchiveStore);
    ListenToCrystalChanges();
    // The chain stops at the first failure. If the balloon event logic fails, for example, the
    // login logic, the pricing scripts and the group keys are not initialised either, and the
    // result is false.
    const bool initialised = m_pLevelArchiver->Init() &&
                             m_pWeekEventLogic->Init(m_strServerUrl, m_pSetting) &&
                             m_pBalloonEventLogic->Init(m_strServerUrl, m_pSetting) &&
                             m_pLoginLogic->Init(&m_kLoginConfigStore) && InitPricingScripts() &&
                             m_pABGroupKey->Init(m_pSetting);
    // The ad networks are set up even when a logic failed, before the failure is reported.
    InitAdNetworks();
    return initialised;
}

bool KQGameRuntimeImpl::InitPricingScripts() {
    m_pPebbleLuaHelper->Init(&m_kPricingScriptStore, &m_kOldPricingScriptStore);
    // Published after its Init, so code that finds the helper through the static accessor gets one
    // that has its stores.
    KQPebbleLuaHelper::SetInstance(m_pPebbleLuaHelper);
    KQScriptTable::SetUpdateScriptHook([this](KQScriptTable&) { UpdateScript(); });
    // The table was loaded before the scripts were read: what it names is fetched now.
    UpdateScript();
    // Has no failing path; the result exists so that the step fits into PostInit's chain of
    // conditions.
    return true;
}

// Called after the SDK's own Init and before the ad networks are set up at the end of PostInit.
void KQGameRuntimeImpl::InitAd() {
    QorSDKUtil* sdk = QorSDKUtil::getInstance();
    sdk->SetEnableAD(true);
    sdk->SetCrossPromoteEnabled(true);
}

bool KQGameRuntimeImpl::InitSocialManager() {
    m_pSocialManager =
        m_pParts->CreateSocialManager(KQSocialManager::kTypeProxy, &m_kSocialManagerStore);
    if (!m_pSocialManager) {
        QOR_FATAL("failed to create the social manager.");
    }
    return true;
}

void KQGameRuntimeImpl::ClearWhenLogoutUserSession() {
    // Runs while the user still counts as bound, because the flag falls last. From then on Update
    // skips the user's part and PlayerFacts leaves out the user's values.
    IGameSession::ClearUserSession();
    // A held server copy is the logged-out user's; the next user must not be offered it.
    m_pServerUserData.reset();
    m_bUserInited = false;
}

void KQGameRuntimeImpl::ReadConfigTexts() {
    // A key that is not in the list never enters the map, so GetConfigText answers it with an
    // empty text even if the table has a value for it. A new text needs its key added to the list.
    for (const char* key : kConfigTextKeys) {
        m_mapConfigTexts[key] = m_pGameCfgTable->GetValue(key);
    }
    m_strServerUrl = m_pGameCfgTable->GetServerURL();
    m_strBIServerUrl = m_pGameCfgTable->GetBIServerURL();
}

const std::string& KQGameRuntimeImpl::GetConfigText(const std::string& key) const {
    // Static, so that the reference returned for an unknown key stays valid after the call. The
    // lookup uses find because operator[] would insert the key and is not available on a const
    // map.
    static const std::string none;
    const auto found = m_mapConfigTexts.find(key);
    return found == m_mapConfigTexts.end() ? none : found->second;
}

const std::string& KQGameRuntimeImpl::GetCommunityUrlStartingWithFb() const {
    return GetConfigText("COMMUNITY_URL_STARTING_WITH_FB");
}

const std::string& KQGameRuntimeImpl::GetCommunityUrlStartingWithHttps() const {
    return GetConfigText("COMMUNITY_URL_STARTING_WITH_HTTPS");
}

const std::string& KQGameRuntimeImpl::GetUrlPrefix() const {
    return GetConfigText("URL_PREFIX");
}

void KQGameRuntimeImpl::ListenToCrystalChanges() {
    // The message holds the call, not the record: the upload sends the progress as it stands when
    // the queue is drained. Three increases and one decrease before that leave two messages, one
    // for each code.
    const auto queueUpload = [this](int code) {
        auto message = std::make_shared<KQCustomMessage>([this] { SendUserRecordToServer(false); });
        message->SetUniqueCode(code);
        m_kGameMessages.AddMessage(std::move(message));
    };
    ListenOnEvent(KQ_GAME_EVENT_USERDATA_CRYSTAL_INCREASED,
                  [queueUpload](const QorEvent&) { queueUpload(kCrystalIncreasedUploadCode); });
    ListenOnEvent(KQ_GAME_EVENT_USERDATA_CRYSTAL_DECREASED,
                  [queueUpload](const QorEvent&) { queueUpload(kCrystalDecreasedUploadCode); });
}

void KQGameRuntimeImpl::InitAdNetworks() {
    KQDeployConfig& deploy = KQDeployConfig::GetInstance();
    // The units come from the login logic's configuration, which is why this step follows that
    // logic's Init.
    DYNAMIC_CONFIG& config = m_pLoginLogic->GetDynamicConfig();
    Json::Value unitConfig(Json::objectValue);
    unitConfig["delayToNextCache"] = 5;
    unitConfig["tryCacheTimes"] = 2;
    QorSDKUtil* sdk = QorSDKUtil::getInstance();
    // The fallback settings built above travel as JSON text with delayToNextCache 5 and
    // tryCacheTimes 2, next to the interstitial unit from the deploy configuration.
    sdk->initAdmob(config.GetAdmobUnits(), config.getAdmobCacheStragegy(),
                   config.GetAdmobUnitsConfigs(), deploy.GetString("admob_interstitial_unit"),
                   Json::StyledWriter().write(unitConfig), {}, "");
    sdk->initChartboost(deploy.GetString("chartboost_app_id"),
                        deploy.GetString("chartboost_app_signature"));
    sdk->initAppLovin();
    // Called last, once all three networks have been initialised.
    sdk->PrepareAD();
}

// None of its own: the SDK hands out the launch options the platform parsed.
GameOptions* KQGameRuntimeImpl::CreateGameOptions() {
    return nullptr;
}

QorPaymentChannelInfo* KQGameRuntimeImpl::GetPaymentChannelInfo(QorPaymentChannelTypes) {
    return nullptr;
}

void KQGameRuntimeImpl::ScheduleLocalNotifaction() {
    m_pLocalNotificationLogic->ScheduleLocalNotifaction();
}

// A later call replaces the earlier one completely: a forced announcement followed by an unforced
// one ends as not forced, with the second text.
void KQGameRuntimeImpl::SetNeedUpdate(bool forced, const std::string& text) {
    m_bNewVersion = true;
    m_bForceUpdate = forced;
    m_strUpdateText = text;
}

std::shared_ptr<IMessageBox> KQGameRuntimeImpl::GetMessageBox() const {
    return m_pViewManager ? m_pViewManager->GetMessageBox() : nullptr;
}

// Null without a view manager, as in a headless run, so callers such as Update and the ad check
// test the result before using it.
std::shared_ptr<KQAnimation> KQGameRuntimeImpl::GetAnimation() const {
    return m_pViewManager ? m_pViewManager->GetAnimation() : nullptr;
}
