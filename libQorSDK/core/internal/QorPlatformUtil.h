#pragma once
// The SDK's platform utility: device and app information and the platform log.
// One implementation per platform, chosen in CMake; CreatePlatformUtil() makes it.

#include <memory>
#include <string>

class QorPlatformUtil {
public:
    virtual ~QorPlatformUtil() = default;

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

    // One log line, from every QorLog call.
    virtual void qorNsLog(const std::string& text) = 0;
};

std::unique_ptr<QorPlatformUtil> CreatePlatformUtil();
