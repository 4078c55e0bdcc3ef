#pragma once
// The facade through which the game reaches the SDK's platform services: device and app
// information, tracking, push values, interstitial, banner and cross-promotion ads, rewarded
// videos, purchases and the main-thread message queue.
//
// The game uses the one instance of getInstance(), created on first use (the first log line
// already creates it) and never destroyed; tests may make their own. Used on the render
// thread, except SafeAsyncCall, GetMessageQueue (to add messages) and the forwarders, which
// touch none of the facade's own state. Nothing here may log while the instance is made.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QorMessageQueue.h"
#include "QorPlatformUtil.h"
#include "QorSDKTypes.h"
#include "libQorSDK/core/ads/QorAdController.h"

class GameOptions;
class QorAdListener;
class QorInterstitialAdListener;
class QorRewardedVideoAbstraction;
class QorRewardedVideoListener;
class QorSDKUtilListener;

namespace qorsdk {
class QorDBHandler;
class QorIAPHandler;
class QorIapHandlerV1;
}  // namespace qorsdk

class QorSDKUtil {
public:
    static constexpr const char* kBannerChannel = "channel_admob";
    static constexpr const char* kInvalidChannel = "channel_invalid";

    static QorSDKUtil* getInstance();
    // Puts the instance back into the state of a new facade (tests). The instance itself
    // stays: the SDK's internal view holds it.
    static void ResetForTests();

    QorSDKUtil();
    ~QorSDKUtil();
    QorSDKUtil(const QorSDKUtil&) = delete;
    QorSDKUtil& operator=(const QorSDKUtil&) = delete;

    // Set-up. Init: false for a null listener, or when the v1 purchase handler cannot be
    // made ready; then nothing is kept.
    bool Init(QorSDKUtilListener* listener, bool useIapHandlerV1);
    bool InitIAPHandlerV1();

    // Ads. Channel names are those of the ad controller; placement codes pass through.
    void SetEnableAD(bool enabled);
    void SetCrossPromoteEnabled(bool enabled);
    bool SetChannelWeight(const char* channel, int weight);
    // A channel picked at random by weight, or null (logged) when ads are off or none is.
    const char* TryPickAvailableAdChannel() const;
    void ShowAD(int placement);
    void ShowADWhenReady(int placement);
    void ShowCrossPromoteAD(QOR_AD_SHOW_LOCATION location, int placement);
    void ShowBannerAdByAdmob(bool first, bool second);
    void HideBannerAdByAdmob();
    std::vector<int> queryBannerAdStateByAdmob();
    void PrepareAD();

    // Rewarded videos and ad listeners: the first one set stays.
    void SetRewardedVideoAbstraction(const std::string& provider);
    void SetRewardedVideoListener(QorRewardedVideoListener* listener);
    void SetInterstitialAdListener(QorInterstitialAdListener* listener);
    QorRewardedVideoAbstraction* GetRewardedVideoAbstraction() const;
    QorRewardedVideoListener* GetRewardedVideoListener() const;
    QorInterstitialAdListener* GetInterstitialAdListener() const;

    // Accessors.
    QorSDKUtilListener* GetListener() const { return m_pListener; }
    // The listener's ad listener, or null without a listener.
    QorAdListener* GetAdListener() const;
    QorAdController* GetAdController() const { return m_pAdController.get(); }
    // The launch options the listener made, else the process-wide record.
    GameOptions* GetGameOptions() const;
    QorMessageQueue* GetMessageQueue() const { return m_pMessageQueue.get(); }
    qorsdk::QorIapHandlerV1* GetIAPHandlerV1() const { return m_pIapHandlerV1.get(); }
    qorsdk::QorIAPHandler* GetIAPHandler() const { return m_pIapHandler.get(); }
    const QORPACKAGE_INFO& GetPackageInfo() const { return m_kPackageInfo; }

    // Main-thread calls: queue from any thread, drain on the render thread once per frame.
    void SafeAsyncCall(std::function<void()> function);
    void HandleMessages();

    QorPlatformUtil* GetPlatformUtil() const;
    // Replaces the platform utility (tests, other front ends); returns the previous one.
    std::unique_ptr<QorPlatformUtil> SetPlatformUtil(std::unique_ptr<QorPlatformUtil> util);

    // Forwarders to the platform utility, answers unchanged.
    std::string GetUniqueUserId();
    std::string GetDeviceModel();
    std::string GetOSType();
    std::string GetOSVersion();
    std::string GetLanguage();
    std::string GetDeviceCode();
    std::string GetPackageName();
    std::string GenerateGUID();
    std::string GetAndroidId();
    std::string GetIP();
    std::string GetRegion();
    std::string GetIdfa();
    std::string GetIdfv();
    std::string GetGaid();
    std::string GetPlatform();
    bool isNetworkConnected();
    void SetPnValue(const std::string& name, PnValue value, PN_VALUE_TYPE type, bool flag);
    void SetPnUserValue(const std::string& name, PN_USER_FIELD field, PnValue value, bool flag);
    void SendPnToUser(const std::string& userId, const std::string& title,
                      const std::string& message, const std::string& data);
    void AddSkipBackupAttributeToItemAtPath(const std::string& path);
    void TrackEventLaunch();
    void TrackEventLogin(const std::string& text);
    void TrackEventPurchase(const std::string& first, const std::string& second,
                            const std::string& third, float price, const std::string& currency);
    void TrackEventLevel(const std::string& first, const std::string& second);
    void TrackEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    void ParseGameOptions(const std::vector<std::string>& options);
    // Every log line (QorLog); quiet while there is no platform utility.
    void qorNsLog(const std::string& text);
    void ShowAdByChannel(const char* channel, int placement);
    void ShowAdWhenReady(const char* channel, int placement);
    void ShowCrossPromoteADByChannel(const char* channel, QOR_AD_SHOW_LOCATION location,
                                     int placement);
    void ShowBannerAdByChannel(const char* channel, bool first, bool second);
    void HideBannerAdByChannel(const char* channel);
    std::vector<int> queryBannerAdStateByChannel(const char* channel);
    void FetchPackageInfo(QORPACKAGE_INFO* info);
    void initAdmob(const std::vector<std::string>& unitIds, int count, const std::string& first,
                   const std::string& second, const std::string& third,
                   const std::vector<std::string>& list, const std::string& last);
    void initChartboost(const std::string& appId, const std::string& appSignature);
    void initAppLovin();

private:
    // For ResetForTests: a new facade's state replaces this one's.
    QorSDKUtil& operator=(QorSDKUtil&&) = default;

    void initPlatformUtil();
    // No ad could be shown: the ad listener, then the interstitial listener, hear it.
    void ReportAdShowFailed(int placement);

    std::unique_ptr<GameOptions> m_pGameOptions;
    std::unique_ptr<QorMessageQueue> m_pMessageQueue;
    QorSDKUtilListener* m_pListener = nullptr;
    std::unique_ptr<QorAdController> m_pAdController;
    QORPACKAGE_INFO m_kPackageInfo;
    std::unique_ptr<qorsdk::QorDBHandler> m_pDBHandler;
    std::unique_ptr<qorsdk::QorIapHandlerV1> m_pIapHandlerV1;
    std::unique_ptr<qorsdk::QorIAPHandler> m_pIapHandler;
    std::unique_ptr<QorRewardedVideoAbstraction> m_pRewardedVideo;
    QorRewardedVideoListener* m_pRewardedVideoListener = nullptr;
    QorInterstitialAdListener* m_pInterstitialAdListener = nullptr;
    std::unique_ptr<QorPlatformUtil> m_pPlatformUtil;
};
