/*
 * Answers the platform queries from one record, m_kTexts, which SetDeviceTexts replaces as a
 * whole, so a change shows in the next query. Two ids fall back to QorInstallationId when the
 * record gives none, GenerateGUID draws random bytes, and ParseGameOptions hands its list to the
 * GameOptions singleton. The push, tracking and ad calls have empty bodies, so callers can make
 * them without checking the platform.
 */
#include "QorPlatformUtilDesktop.h"

#include <cstdio>
#include <random>
#include <utility>

#include "libQorSDK/core/internal/GameOptions.h"
#include "libQorSDK/core/internal/QorInstallationId.h"

// The factory default-constructs the utility, so its answers are the defaults of
// QorDesktopDeviceTexts.
std::unique_ptr<QorPlatformUtil> CreatePlatformUtil() {
    return std::make_unique<QorPlatformUtilDesktop>();
}

QorPlatformUtilDesktop::QorPlatformUtilDesktop(QorDesktopDeviceTexts texts)
    : m_kTexts(std::move(texts)) {}

void QorPlatformUtilDesktop::SetDeviceTexts(QorDesktopDeviceTexts texts) {
    m_kTexts = std::move(texts);
}

std::string QorPlatformUtilDesktop::GetUniqueUserId() {
    // The test is whether the optional is set, not whether its text is empty: a record that holds
    // an empty id gets that empty id back, with no fallback.
    return m_kTexts.uniqueUserId ? *m_kTexts.uniqueUserId : QorInstallationId("qorsdk_user_id");
}
std::string QorPlatformUtilDesktop::GetDeviceModel() {
    return m_kTexts.deviceModel;
}
std::string QorPlatformUtilDesktop::GetOSType() {
    return m_kTexts.osType;
}
std::string QorPlatformUtilDesktop::GetOSVersion() {
    return m_kTexts.osVersion;
}
std::string QorPlatformUtilDesktop::GetLanguage() {
    return m_kTexts.language;
}
std::string QorPlatformUtilDesktop::GetDeviceCode() {
    return m_kTexts.deviceCode;
}
std::string QorPlatformUtilDesktop::GetPackageName() {
    return m_kTexts.packageName;
}

// Builds a random (version 4) GUID as 36 lowercase characters in the 8-4-4-4-12 grouping.
std::string QorPlatformUtilDesktop::GenerateGUID() {
    std::random_device source;
    // Drawn as unsigned because the standard does not allow character types as the result type of
    // this distribution; both bounds are included, so the cast below loses nothing.
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (unsigned char& b : bytes) {
        b = static_cast<unsigned char>(byte(source));
    }
    // Keeps the low four random bits and fixes the high four: 0xab becomes 0x0b, then 0x4b, so the
    // third group starts with 4.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    // Fixes only the top two bits to binary 10: 0xff becomes 0x3f, then 0xbf, so the fourth group
    // starts with 8, 9, a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// A desktop has no device id of its own; an id made for this installation stands in.
std::string QorPlatformUtilDesktop::GetAndroidId() {
    // Unlike uniqueUserId, this field is a plain string, so here an empty text is what selects the
    // installation's id.
    return m_kTexts.androidId.empty() ? QorInstallationId("device_id") : m_kTexts.androidId;
}
std::string QorPlatformUtilDesktop::GetIP() {
    return m_kTexts.ip;
}
std::string QorPlatformUtilDesktop::GetRegion() {
    return m_kTexts.region;
}
std::string QorPlatformUtilDesktop::GetIdfa() {
    return m_kTexts.idfa;
}
std::string QorPlatformUtilDesktop::GetIdfv() {
    return m_kTexts.idfv;
}
std::string QorPlatformUtilDesktop::GetGaid() {
    return m_kTexts.gaid;
}
std::string QorPlatformUtilDesktop::GetPlatform() {
    return m_kTexts.platform;
}
bool QorPlatformUtilDesktop::isNetworkConnected() {
    return m_kTexts.networkConnected;
}

void QorPlatformUtilDesktop::SetPnValue(const std::string&, PnValue, PN_VALUE_TYPE, bool) {}
void QorPlatformUtilDesktop::SetPnUserValue(const std::string&, PN_USER_FIELD, PnValue, bool) {}
void QorPlatformUtilDesktop::SendPnToUser(const std::string&, const std::string&,
                                          const std::string&, const std::string&) {}

void QorPlatformUtilDesktop::TrackEventLaunch() {}
void QorPlatformUtilDesktop::TrackEventLogin(const std::string&) {}
void QorPlatformUtilDesktop::TrackEventPurchase(const std::string&, const std::string&,
                                                const std::string&, float, const std::string&) {}
void QorPlatformUtilDesktop::TrackEventLevel(const std::string&, const std::string&) {}
void QorPlatformUtilDesktop::TrackEvent(const std::string&,
                                        const std::map<std::string, std::string>&) {}

void QorPlatformUtilDesktop::ParseGameOptions(const std::vector<std::string>& options) {
    // The parsed options land in the process-wide singleton, not in this object, so they are
    // shared by all platform utilities.
    GameOptions::GetInstance().Parse(options);
}

void QorPlatformUtilDesktop::qorNsLog(const std::string&) {}

void QorPlatformUtilDesktop::initAdmob(const std::vector<std::string>&, int, const std::string&,
                                       const std::string&, const std::string&,
                                       const std::vector<std::string>&, const std::string&) {}
void QorPlatformUtilDesktop::initChartboost(const std::string&, const std::string&) {}
void QorPlatformUtilDesktop::initAppLovin() {}
void QorPlatformUtilDesktop::ShowCrossPromoteADByChannel(const char*, QOR_AD_SHOW_LOCATION, int) {}
void QorPlatformUtilDesktop::ShowAdByChannel(const char*, int) {}
void QorPlatformUtilDesktop::ShowAdWhenReady(const char*, int) {}

void QorPlatformUtilDesktop::FetchPackageInfo(QORPACKAGE_INFO* info) {
    // A null info is ignored; otherwise just these two fields are written and the rest of the
    // struct keeps what the caller put there.
    if (info) {
        info->versionCode = m_kTexts.versionCode;
        info->versionName = m_kTexts.versionName;
    }
}

void QorPlatformUtilDesktop::ShowBannerAdByChannel(const char*, bool, bool) {}
void QorPlatformUtilDesktop::HideBannerAdByChannel(const char*) {}
std::vector<int> QorPlatformUtilDesktop::queryBannerAdStateByChannel(const char*) {
    return {};
}
void QorPlatformUtilDesktop::loadAd() {}

void QorPlatformUtilDesktop::AddSkipBackupAttributeToItemAtPath(const std::string&) {}
