#include "QorPlatformUtilDesktop.h"

#include <cstdio>
#include <random>

std::unique_ptr<QorPlatformUtil> CreatePlatformUtil() {
    return std::make_unique<QorPlatformUtilDesktop>();
}

std::string QorPlatformUtilDesktop::GetUniqueUserId() { return "desktop-user"; }
std::string QorPlatformUtilDesktop::GetDeviceModel() { return "desktop"; }
std::string QorPlatformUtilDesktop::GetOSType() { return "linux"; }
std::string QorPlatformUtilDesktop::GetOSVersion() { return "1"; }
std::string QorPlatformUtilDesktop::GetLanguage() { return "en"; }
std::string QorPlatformUtilDesktop::GetDeviceCode() { return "desktop"; }
std::string QorPlatformUtilDesktop::GetPackageName() { return "com.tarnik.pebbleon"; }

std::string QorPlatformUtilDesktop::GenerateGUID() {
    std::random_device source;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (unsigned char& b : bytes) {
        b = static_cast<unsigned char>(byte(source));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6],
                  bytes[7], bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13],
                  bytes[14], bytes[15]);
    return text;
}

std::string QorPlatformUtilDesktop::GetAndroidId() { return "0000000000000000"; }
std::string QorPlatformUtilDesktop::GetIP() { return "127.0.0.1"; }
std::string QorPlatformUtilDesktop::GetRegion() { return "US"; }
std::string QorPlatformUtilDesktop::GetIdfa() { return ""; }
std::string QorPlatformUtilDesktop::GetIdfv() { return ""; }
std::string QorPlatformUtilDesktop::GetGaid() { return ""; }
std::string QorPlatformUtilDesktop::GetPlatform() { return "android"; }
bool QorPlatformUtilDesktop::isNetworkConnected() { return true; }
void QorPlatformUtilDesktop::qorNsLog(const std::string&) {}
