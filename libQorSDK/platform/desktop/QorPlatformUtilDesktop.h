#pragma once
// The platform utility on a Linux desktop: fixed device texts, a fresh GUID per call,
// and a platform log that, as on the phone, writes nothing.

#include <string>

#include "libQorSDK/core/internal/QorPlatformUtil.h"

class QorPlatformUtilDesktop : public QorPlatformUtil {
public:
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
    void qorNsLog(const std::string& text) override;
};
