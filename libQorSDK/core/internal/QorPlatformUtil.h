#pragma once
// The SDK's platform utility: device and app information, push-notification values,
// analytics tracking, launch options, the platform log and the ad networks. One
// implementation per platform, chosen in CMake; CreatePlatformUtil() makes it. Operations
// are in the platform bridge's slot order and return the platform's answer unchanged.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QorSDKTypes.h"

class QorPlatformUtil {
public:
    virtual ~QorPlatformUtil() = default;

    // Device and app texts (the other platform's advertising and vendor ids are empty).
    virtual std::string GetUniqueUserId() = 0;
    virtual std::string GetDeviceModel() = 0;
    virtual std::string GetOSType() = 0;
    virtual std::string GetOSVersion() = 0;
    virtual std::string GetLanguage() = 0;
    virtual std::string GetDeviceCode() = 0;
    virtual std::string GetPackageName() = 0;
    virtual std::string GenerateGUID() = 0;
    virtual std::string GetAndroidId() = 0;
    virtual std::string GetIP() = 0;
    virtual std::string GetRegion() = 0;
    virtual std::string GetIdfa() = 0;
    virtual std::string GetIdfv() = 0;
    virtual std::string GetGaid() = 0;
    virtual std::string GetPlatform() = 0;
    virtual bool isNetworkConnected() = 0;

    // Push-notification values.
    virtual void SetPnValue(const std::string& name, PnValue value, PN_VALUE_TYPE type,
                            bool flag) = 0;
    virtual void SetPnUserValue(const std::string& name, PN_USER_FIELD field, PnValue value,
                                bool flag) = 0;
    virtual void SendPnToUser(const std::string& userId, const std::string& title,
                              const std::string& message, const std::string& data) = 0;

    // Analytics tracking.
    virtual void TrackEventLaunch() = 0;
    virtual void TrackEventLogin(const std::string& text) = 0;
    virtual void TrackEventPurchase(const std::string& first, const std::string& second,
                                    const std::string& third, float price,
                                    const std::string& currency) = 0;
    virtual void TrackEventLevel(const std::string& first, const std::string& second) = 0;
    virtual void TrackEvent(const std::string& name,
                            const std::map<std::string, std::string>& parameters) = 0;

    virtual void ParseGameOptions(const std::vector<std::string>& options) = 0;

    // One log line, from every QorLog call.
    virtual void qorNsLog(const std::string& text) = 0;

    // Ad networks; channels are names such as "channel_admob".
    virtual void initAdmob(const std::vector<std::string>& unitIds, int count,
                           const std::string& first, const std::string& second,
                           const std::string& third, const std::vector<std::string>& list,
                           const std::string& last) = 0;
    virtual void initChartboost(const std::string& appId, const std::string& appSignature) = 0;
    virtual void initAppLovin() = 0;
    virtual void ShowCrossPromoteADByChannel(const char* channel, QOR_AD_SHOW_LOCATION location,
                                             int placement) = 0;
    virtual void ShowAdByChannel(const char* channel, int placement) = 0;
    virtual void ShowAdWhenReady(const char* channel, int placement) = 0;
    virtual void FetchPackageInfo(QORPACKAGE_INFO* info) = 0;
    virtual void ShowBannerAdByChannel(const char* channel, bool first, bool second) = 0;
    virtual void HideBannerAdByChannel(const char* channel) = 0;
    // The banner states the ad network reports, in its order.
    virtual std::vector<int> queryBannerAdStateByChannel(const char* channel) = 0;
    virtual void loadAd() = 0;

    virtual void AddSkipBackupAttributeToItemAtPath(const std::string& path) = 0;
};

std::unique_ptr<QorPlatformUtil> CreatePlatformUtil();
