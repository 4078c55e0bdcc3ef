#pragma once
// The platform utility on Android: every operation is a static call into the SDK's Java
// bridge class. Text queries answer a fixed "Unknown ..." text when the bridge cannot answer;
// the push values use the methods cached at library load, since they are set from the push
// worker thread.

#include <string>

#include "libQorSDK/core/internal/QorPlatformUtil.h"

class QorPlatformUtilAndroid : public QorPlatformUtil {
public:
    static const std::string m_className;

    // The MD5 of the Android id; without a usable id (the Java side cannot tell it), the
    // installation's own random id, so that no two devices share the SDK database key.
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
    // The Java side always hears "USD" as the currency.
    void TrackEventPurchase(const std::string& first, const std::string& second,
                            const std::string& third, float price,
                            const std::string& currency) override;
    void TrackEventLevel(const std::string& first, const std::string& second) override;
    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& parameters) override;

    void ParseGameOptions(const std::vector<std::string>& options) override;
    // The Java side keeps its own log; nothing is forwarded.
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
    // A null package object leaves the record as it was.
    void FetchPackageInfo(QORPACKAGE_INFO* info) override;
    void ShowBannerAdByChannel(const char* channel, bool first, bool second) override;
    void HideBannerAdByChannel(const char* channel) override;
    std::vector<int> queryBannerAdStateByChannel(const char* channel) override;
    void loadAd() override;

    void AddSkipBackupAttributeToItemAtPath(const std::string& path) override;

private:
    std::string m_kEmpty;
};
