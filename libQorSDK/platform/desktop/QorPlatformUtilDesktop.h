#pragma once
// The platform utility on a Linux desktop: device texts from a settable record, a fresh GUID
// per call, and a platform log that, as on the phone, writes nothing. There are no push
// values, trackers or ad networks here: those operations do nothing and answer defaults.
// Tests derive from this class to observe or change single operations.

#include <optional>
#include <string>

#include "libQorSDK/core/internal/QorPlatformUtil.h"

// The desktop's answers to the device and app queries.
struct QorDesktopDeviceTexts {
    // Unset: the id made for this installation (kept in the writable folder as
    // "qorsdk_user_id"), so that no two desktops key the SDK database alike.
    std::optional<std::string> uniqueUserId;
    std::string deviceModel = "desktop";
    std::string osType = "linux";
    std::string osVersion = "1";
    std::string language = "en";
    std::string deviceCode = "desktop";
    std::string packageName = "com.tarnik.pebbleon";
    // Empty: the id made for this installation (kept in the writable folder as "device_id").
    std::string androidId;
    std::string ip = "127.0.0.1";
    std::string region = "US";
    std::string idfa;
    std::string idfv;
    std::string gaid;
    std::string platform = "android";
    bool networkConnected = true;
    std::string versionCode = "1";
    std::string versionName = "1.0";
};

class QorPlatformUtilDesktop : public QorPlatformUtil {
public:
    QorPlatformUtilDesktop() = default;
    explicit QorPlatformUtilDesktop(QorDesktopDeviceTexts texts);

    const QorDesktopDeviceTexts& GetDeviceTexts() const { return m_kTexts; }
    void SetDeviceTexts(QorDesktopDeviceTexts texts);

    std::string GetUniqueUserId() override;
    std::string GetDeviceModel() override;
    std::string GetOSType() override;
    std::string GetOSVersion() override;
    std::string GetLanguage() override;
    std::string GetDeviceCode() override;
    std::string GetPackageName() override;
    std::string GenerateGUID() override;
    std::string GetAndroidId() override;
    std::string GetIP() override;
    std::string GetRegion() override;
    std::string GetIdfa() override;
    std::string GetIdfv() override;
    std::string GetGaid() override;
    std::string GetPlatform() override;
    bool isNetworkConnected() override;

    void SetPnValue(const std::string& name, PnValue value, PN_VALUE_TYPE type, bool flag) override;
    void SetPnUserValue(const std::string& name, PN_USER_FIELD field, PnValue value,
                        bool flag) override;
    void SendPnToUser(const std::string& userId, const std::string& title,
                      const std::string& message, const std::string& data) override;

    void TrackEventLaunch() override;
    void TrackEventLogin(const std::string& text) override;
    void TrackEventPurchase(const std::string& first, const std::string& second,
                            const std::string& third, float price,
                            const std::string& currency) override;
    void TrackEventLevel(const std::string& first, const std::string& second) override;
    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& parameters) override;

    void ParseGameOptions(const std::vector<std::string>& options) override;

    void qorNsLog(const std::string& text) override;

    void initAdmob(const std::vector<std::string>& unitIds, int count, const std::string& first,
                   const std::string& second, const std::string& third,
                   const std::vector<std::string>& list, const std::string& last) override;
    void initChartboost(const std::string& appId, const std::string& appSignature) override;
    void initAppLovin() override;
    void ShowCrossPromoteADByChannel(const char* channel, QOR_AD_SHOW_LOCATION location,
                                     int placement) override;
    void ShowAdByChannel(const char* channel, int placement) override;
    void ShowAdWhenReady(const char* channel, int placement) override;
    // Fills the version code and name from the device texts.
    void FetchPackageInfo(QORPACKAGE_INFO* info) override;
    void ShowBannerAdByChannel(const char* channel, bool first, bool second) override;
    void HideBannerAdByChannel(const char* channel) override;
    // Always empty.
    std::vector<int> queryBannerAdStateByChannel(const char* channel) override;
    void loadAd() override;

    void AddSkipBackupAttributeToItemAtPath(const std::string& path) override;

private:
    QorDesktopDeviceTexts m_kTexts;
};
