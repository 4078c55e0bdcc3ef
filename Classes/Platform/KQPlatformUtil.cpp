#include "KQPlatformUtil.h"

#include "Classes/Base/KQVersionConfig.h"

#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorInstallationId.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

QorPlatformUtil& Platform() {
    return *QorSDKUtil::getInstance()->GetPlatformUtil();
}

}  // namespace

std::string KQPlatformUtil::GetPackageName() {
    return Platform().GetPackageName();
}

std::string KQPlatformUtil::GetOpenUDID() {
    const std::string androidId = Platform().GetAndroidId();
    return androidId.empty() ? "" : QorCrypto::CalcMD5(androidId);
}

// An empty key would leave the database in clear, so without a device id the database takes
// a key made for this installation and kept in the writable folder.
std::string KQPlatformUtil::GetDBPassword() {
    const std::string id = GetOpenUDID();
    if (!id.empty()) {
        return id;
    }
    QorLog(2, "No device identifier for the database key; using the installation's own key");
    return QorInstallationId("db_key");
}

std::string KQPlatformUtil::GenerateGUID() {
    return Platform().GenerateGUID();
}

std::string KQPlatformUtil::GetPlatform() {
    return Platform().GetPlatform();
}

std::string KQPlatformUtil::GetIapPlatform() {
    return KQVersionConfig::STORE_PLATFORM;
}

// The mail form is the activity's; without one (the desktop) the mail is logged.
void KQPlatformUtil::ContactUS(const std::string& address, const std::string& subject,
                               const std::string& body) {
    QorLog("ContactUS: %s: %s: %s", address.c_str(), subject.c_str(), body.c_str());
}

// The prompt is the activity's; without one (the desktop) it is logged.
void KQPlatformUtil::HandleAccountSync(const std::string& title, const std::string& text) {
    QorLog("HandleAccountSync: %s: %s", title.c_str(), text.c_str());
}

void KQPlatformUtil::FlurryLogEvent(const std::string& name,
                                    const std::map<std::string, std::string>& parameters) {
    QorSDKUtil::getInstance()->TrackEvent(name, parameters);
}

// The notifications are the activity's; without one (the desktop) they are logged.
void KQPlatformUtil::ScheduleLocalNotification(
    const std::map<int32_t, std::string>& notifications) {
    if (notifications.empty()) {
        QorLog("ScheduleLocalNotification: cancel all");
    }
    for (const auto& [seconds, text] : notifications) {
        QorLog("ScheduleLocalNotification: in %d s: %s", seconds, text.c_str());
    }
}
