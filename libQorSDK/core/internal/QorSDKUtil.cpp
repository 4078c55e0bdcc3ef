/*
 * Routes the game's SDK calls: device, tracking and push calls go straight to the platform
 * utility, while interstitial and cross-promotion calls without a channel first ask the ad
 * controller for one, then reach the same utility by channel name. When no channel can be chosen,
 * they end in ReportAdShowFailed instead. Init supplies the game's listener and one purchase
 * handler; before it, their getters return null. The forwarders use the platform utility
 * unchecked, so one must be in place from construction on.
 */
#include "QorSDKUtil.h"

#include <utility>

#include "GameOptions.h"
#include "QorDBHandler.h"
#include "QorLog.h"
#include "QorSDKUtilListener.h"
#include "libQorSDK/core/ads/QorAdListener.h"
#include "libQorSDK/core/ads/QorInterstitialAdListener.h"
#include "libQorSDK/core/ads/QorRewardedVideoAbstraction.h"
#include "libQorSDK/core/purchase/QorIAPHandler.h"
#include "libQorSDK/core/purchase/QorIapHandlerV1.h"

namespace {

const char* EnabledText(bool enabled) {
    return enabled ? "enabled" : "disabled";
}

}  // namespace

// The local static is made once, by the first caller, even when threads race. Code run by the
// constructor must not come back here: re-entering a static's initialisation is undefined.
QorSDKUtil* QorSDKUtil::getInstance() {
    // Leaked on purpose: log lines may arrive from static destructors at exit.
    static QorSDKUtil* const instance = new QorSDKUtil();
    return instance;
}

void QorSDKUtil::ResetForTests() {
    QorSDKUtil& util = *getInstance();
    // The purchase handlers go before the database they were given, which the member-wise
    // assignment replaces first.
    util.m_pIapHandlerV1.reset();
    util.m_pIapHandler.reset();
    // The new facade is complete before any member is replaced, and the platform utility, declared
    // last, changes last. Pointers taken earlier from getters such as GetMessageQueue dangle
    // afterwards.
    util = QorSDKUtil();
}

// The database handler is only created here. Its Init needs the user id, which comes from the
// platform utility made last, so that step waits for InitIAPHandlerV1.
QorSDKUtil::QorSDKUtil()
    : m_pMessageQueue(std::make_unique<QorMessageQueue>()),
      m_pAdController(std::make_unique<QorAdController>()),
      m_pDBHandler(qorsdk::QorDBHandler::CreateDBHandler()) {
    initPlatformUtil();
}

// Defaulted here, where the types only declared in the header are complete, as unique_ptr needs to
// delete them. Members go in reverse declaration order, so both purchase handlers go before the
// database.
QorSDKUtil::~QorSDKUtil() = default;

void QorSDKUtil::initPlatformUtil() {
    m_pPlatformUtil = CreatePlatformUtil();
}

bool QorSDKUtil::Init(QorSDKUtilListener* listener, bool useIapHandlerV1) {
    if (!listener) {
        QorLog(2, "QorSDKUtil::Init, no listener given");
        return false;
    }
    // One call makes one kind of handler; after a first Init the getter of the other kind still
    // returns null.
    if (useIapHandlerV1) {
        m_pIapHandlerV1 = qorsdk::QorIapHandlerV1::CreateIapHandler();
        if (!InitIAPHandlerV1()) {
            QorLog("IAP Handler initialize failed");
            // A handler that is not ready is not handed out.
            m_pIapHandlerV1.reset();
            return false;
        }
    } else {
        m_pIapHandler = qorsdk::QorIAPHandler::createQorIAPHandler();
    }
    // Stored only once the purchase handler is ready, so a failed v1 set-up leaves the listener
    // and options as they were.
    m_pListener = listener;
    // The facade takes ownership. A null result is allowed and makes GetGameOptions fall back to
    // the process-wide record; a repeated Init deletes the options of the previous one.
    m_pGameOptions.reset(listener->CreateGameOptions());
    FetchPackageInfo(&m_kPackageInfo);
    QorLog("Fetch package info with version code %s, version name %s",
           m_kPackageInfo.versionCode.c_str(), m_kPackageInfo.versionName.c_str());
    return true;
}

GameOptions* QorSDKUtil::GetGameOptions() const {
    return m_pGameOptions ? m_pGameOptions.get() : &GameOptions::GetInstance();
}

bool QorSDKUtil::InitIAPHandlerV1() {
    // The database comes first because the handler below is given a pointer to it and may use it
    // at once.
    if (!m_pDBHandler->Init(GetUniqueUserId())) {
        QorLog(2, "Qor DB Handler is not initialized successfully.");
        return false;
    }
    // The null test also covers a direct call to this public method before Init has made a
    // handler. The handler gets a plain pointer; the facade keeps ownership of the database.
    if (!m_pIapHandlerV1 || !m_pIapHandlerV1->Init(m_pDBHandler.get())) {
        QorLog(2, "Can not initialize iaphandler!");
        return false;
    }
    return true;
}

// Sets the switch that TryPickAvailableAdChannel reads. Banner, cross-promotion and named-channel
// calls do not ask it.
void QorSDKUtil::SetEnableAD(bool enabled) {
    m_pAdController->SetInterstitialEnabled(enabled);
    QorLog(0, "%s, Ad is now set to %s", "SetEnableAD", EnabledText(enabled));
}

void QorSDKUtil::SetCrossPromoteEnabled(bool enabled) {
    m_pAdController->SetCrossPromoteEnabled(enabled);
    QorLog(0, "%s, Cross Promotion is now set to %s", "SetCrossPromoteEnabled",
           EnabledText(enabled));
}

bool QorSDKUtil::SetChannelWeight(const char* channel, int weight) {
    return m_pAdController->SetAdChannelWeight(channel, weight);
}

const char* QorSDKUtil::TryPickAvailableAdChannel() const {
    if (!m_pAdController->IsInterstitialEnabled()) {
        QorLog(0, "%s, Ad is not enabled!", "TryPickAvailableAdChannel");
        return nullptr;
    }
    const char* channel = m_pAdController->RandomSelectAdChannel();
    // An empty name counts as no channel, so callers need only test for null.
    if (!channel || channel[0] == '\0') {
        QorLog(2, "%s, No valid ad channel exist!", "TryPickAvailableAdChannel");
        return nullptr;
    }
    return channel;
}

// With ads disabled, ShowAD(3) gets a null channel, never reaches the platform and reports
// placement 3 as not shown.
void QorSDKUtil::ShowAD(int placement) {
    if (const char* channel = TryPickAvailableAdChannel()) {
        ShowAdByChannel(channel, placement);
    } else {
        ReportAdShowFailed(placement);
    }
}

void QorSDKUtil::ShowADWhenReady(int placement) {
    if (const char* channel = TryPickAvailableAdChannel()) {
        ShowAdWhenReady(channel, placement);
    } else {
        ReportAdShowFailed(placement);
    }
}

// Checks its own switch, not the interstitial one, and both early exits report the failure so that
// a waiting game still gets an answer.
void QorSDKUtil::ShowCrossPromoteAD(QOR_AD_SHOW_LOCATION location, int placement) {
    if (!m_pAdController->IsCrossPromoteEnabled()) {
        QorLog(0, "Cross promote is not enabled!");
        ReportAdShowFailed(placement);
        return;
    }
    const char* channel = m_pAdController->GetAdChannelWithCrossPromoteSupported();
    if (!channel) {
        QorLog(0, "No Cross promote Ad Channel!");
        ReportAdShowFailed(placement);
        return;
    }
    ShowCrossPromoteADByChannel(channel, location, placement);
}

// Banners use a fixed channel and pass by the ad controller, so no switch or weight applies to
// them here.
void QorSDKUtil::ShowBannerAdByAdmob(bool first, bool second) {
    ShowBannerAdByChannel(kBannerChannel, first, second);
}

void QorSDKUtil::HideBannerAdByAdmob() {
    HideBannerAdByChannel(kBannerChannel);
}

std::vector<int> QorSDKUtil::queryBannerAdStateByAdmob() {
    return queryBannerAdStateByChannel(kBannerChannel);
}

void QorSDKUtil::PrepareAD() {
    m_pPlatformUtil->loadAd();
}

// Calling with "applovin" and then "fyber" keeps "applovin"; the second name is dropped without a
// log line.
void QorSDKUtil::SetRewardedVideoAbstraction(const std::string& provider) {
    if (!m_pRewardedVideo) {
        m_pRewardedVideo = std::make_unique<QorRewardedVideoAbstraction>(provider);
    }
}

// The pointer is not owned, so the listener must stay alive while the facade can hand it out.
// Passing null while none is set leaves the place open for a later call.
void QorSDKUtil::SetRewardedVideoListener(QorRewardedVideoListener* listener) {
    if (!m_pRewardedVideoListener) {
        m_pRewardedVideoListener = listener;
    }
}

void QorSDKUtil::SetInterstitialAdListener(QorInterstitialAdListener* listener) {
    if (!m_pInterstitialAdListener) {
        m_pInterstitialAdListener = listener;
    }
}

QorRewardedVideoAbstraction* QorSDKUtil::GetRewardedVideoAbstraction() const {
    return m_pRewardedVideo.get();
}

QorRewardedVideoListener* QorSDKUtil::GetRewardedVideoListener() const {
    return m_pRewardedVideoListener;
}

QorInterstitialAdListener* QorSDKUtil::GetInterstitialAdListener() const {
    return m_pInterstitialAdListener;
}

// Asked afresh each time and not cached, so the game may change its ad listener between calls.
QorAdListener* QorSDKUtil::GetAdListener() const {
    return m_pListener ? m_pListener->GetAdListener() : nullptr;
}

void QorSDKUtil::SafeAsyncCall(std::function<void()> function) {
    m_pMessageQueue->AddFunction(std::move(function));
}

void QorSDKUtil::HandleMessages() {
    m_pMessageQueue->HandleMessages();
}

QorPlatformUtil* QorSDKUtil::GetPlatformUtil() const {
    return m_pPlatformUtil.get();
}

std::unique_ptr<QorPlatformUtil> QorSDKUtil::SetPlatformUtil(
    std::unique_ptr<QorPlatformUtil> util) {
    if (!util) {
        QorLog(2, "QorSDKUtil::SetPlatformUtil, refused a null platform utility");
        return nullptr;
    }
    // After the swap the parameter holds the previous utility, and returning it passes ownership
    // to the caller; ignoring the result destroys it.
    m_pPlatformUtil.swap(util);
    return util;
}

// This and the forwarders below read m_pPlatformUtil without a lock, so SetPlatformUtil must not
// run while another thread is inside one of them.
std::string QorSDKUtil::GetUniqueUserId() {
    return m_pPlatformUtil->GetUniqueUserId();
}
std::string QorSDKUtil::GetDeviceModel() {
    return m_pPlatformUtil->GetDeviceModel();
}
std::string QorSDKUtil::GetOSType() {
    return m_pPlatformUtil->GetOSType();
}
std::string QorSDKUtil::GetOSVersion() {
    return m_pPlatformUtil->GetOSVersion();
}
std::string QorSDKUtil::GetLanguage() {
    return m_pPlatformUtil->GetLanguage();
}
std::string QorSDKUtil::GetDeviceCode() {
    return m_pPlatformUtil->GetDeviceCode();
}
std::string QorSDKUtil::GetPackageName() {
    return m_pPlatformUtil->GetPackageName();
}
std::string QorSDKUtil::GenerateGUID() {
    return m_pPlatformUtil->GenerateGUID();
}
std::string QorSDKUtil::GetAndroidId() {
    return m_pPlatformUtil->GetAndroidId();
}
std::string QorSDKUtil::GetIP() {
    return m_pPlatformUtil->GetIP();
}
std::string QorSDKUtil::GetRegion() {
    return m_pPlatformUtil->GetRegion();
}
std::string QorSDKUtil::GetIdfa() {
    return m_pPlatformUtil->GetIdfa();
}
std::string QorSDKUtil::GetIdfv() {
    return m_pPlatformUtil->GetIdfv();
}
std::string QorSDKUtil::GetGaid() {
    return m_pPlatformUtil->GetGaid();
}
std::string QorSDKUtil::GetPlatform() {
    return m_pPlatformUtil->GetPlatform();
}
bool QorSDKUtil::isNetworkConnected() {
    return m_pPlatformUtil->isNetworkConnected();
}

// The union does not record which member was set; type has to match it, and both are passed on
// unread.
void QorSDKUtil::SetPnValue(const std::string& name, PnValue value, PN_VALUE_TYPE type, bool flag) {
    m_pPlatformUtil->SetPnValue(name, value, type, flag);
}

void QorSDKUtil::SetPnUserValue(const std::string& name, PN_USER_FIELD field, PnValue value,
                                bool flag) {
    m_pPlatformUtil->SetPnUserValue(name, field, value, flag);
}

void QorSDKUtil::SendPnToUser(const std::string& userId, const std::string& title,
                              const std::string& message, const std::string& data) {
    m_pPlatformUtil->SendPnToUser(userId, title, message, data);
}

void QorSDKUtil::AddSkipBackupAttributeToItemAtPath(const std::string& path) {
    m_pPlatformUtil->AddSkipBackupAttributeToItemAtPath(path);
}

void QorSDKUtil::TrackEventLaunch() {
    m_pPlatformUtil->TrackEventLaunch();
}

void QorSDKUtil::TrackEventLogin(const std::string& text) {
    m_pPlatformUtil->TrackEventLogin(text);
}

void QorSDKUtil::TrackEventPurchase(const std::string& first, const std::string& second,
                                    const std::string& third, float price,
                                    const std::string& currency) {
    m_pPlatformUtil->TrackEventPurchase(first, second, third, price, currency);
}

void QorSDKUtil::TrackEventLevel(const std::string& first, const std::string& second) {
    m_pPlatformUtil->TrackEventLevel(first, second);
}

void QorSDKUtil::TrackEvent(const std::string& name,
                            const std::map<std::string, std::string>& parameters) {
    m_pPlatformUtil->TrackEvent(name, parameters);
}

void QorSDKUtil::ParseGameOptions(const std::vector<std::string>& options) {
    m_pPlatformUtil->ParseGameOptions(options);
}

void QorSDKUtil::qorNsLog(const std::string& text) {
    // Unlike the other forwarders this one tests the pointer, which is null until the
    // constructor's last step.
    if (m_pPlatformUtil) {
        m_pPlatformUtil->qorNsLog(text);
    }
}

// Naming the channel skips the controller: the call reaches the platform even after
// SetEnableAD(false), and no failure is reported from here.
void QorSDKUtil::ShowAdByChannel(const char* channel, int placement) {
    m_pPlatformUtil->ShowAdByChannel(channel, placement);
}

void QorSDKUtil::ShowAdWhenReady(const char* channel, int placement) {
    m_pPlatformUtil->ShowAdWhenReady(channel, placement);
}

void QorSDKUtil::ShowCrossPromoteADByChannel(const char* channel, QOR_AD_SHOW_LOCATION location,
                                             int placement) {
    m_pPlatformUtil->ShowCrossPromoteADByChannel(channel, location, placement);
}

void QorSDKUtil::ShowBannerAdByChannel(const char* channel, bool first, bool second) {
    m_pPlatformUtil->ShowBannerAdByChannel(channel, first, second);
}

void QorSDKUtil::HideBannerAdByChannel(const char* channel) {
    m_pPlatformUtil->HideBannerAdByChannel(channel);
}

std::vector<int> QorSDKUtil::queryBannerAdStateByChannel(const char* channel) {
    return m_pPlatformUtil->queryBannerAdStateByChannel(channel);
}

// Init passes the facade's own record, which GetPackageInfo then returns; a call with another
// record leaves that one unchanged.
void QorSDKUtil::FetchPackageInfo(QORPACKAGE_INFO* info) {
    m_pPlatformUtil->FetchPackageInfo(info);
}

// The count is not derived from unitIds here; the platform receives both as given.
void QorSDKUtil::initAdmob(const std::vector<std::string>& unitIds, int count,
                           const std::string& first, const std::string& second,
                           const std::string& third, const std::vector<std::string>& list,
                           const std::string& last) {
    m_pPlatformUtil->initAdmob(unitIds, count, first, second, third, list, last);
}

void QorSDKUtil::initChartboost(const std::string& appId, const std::string& appSignature) {
    m_pPlatformUtil->initChartboost(appId, appSignature);
}

void QorSDKUtil::initAppLovin() {
    m_pPlatformUtil->initAppLovin();
}

// The two listeners see a missing channel differently: for placement 3 the ad listener gets a null
// channel with result 2, then the interstitial listener gets "channel_invalid". An ad listener
// must therefore accept a null channel. Each is told independently of the other, so either may be
// absent.
void QorSDKUtil::ReportAdShowFailed(int placement) {
    if (QorAdListener* listener = GetAdListener()) {
        listener->OnAdFinished(nullptr, placement, QOR_AD_SHOW_RESULT_NOT_SHOWN);
    }
    if (m_pInterstitialAdListener) {
        m_pInterstitialAdListener->OnInterstitialAdShowFailed(kInvalidChannel, placement);
    }
}
