// The activity's services on the desktop, where there is no activity: the device id comes
// from the SDK's platform utility, and the forms, prompts and notifications are logged.

#include "KQPlatformUtil.h"

#include "Classes/Base/KQClock.h"
#include "Classes/Base/KQVersionConfig.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

std::string KQPlatformUtil::GetOpenUDID() {
    const std::string androidId = QorSDKUtil::getInstance()->GetAndroidId();
    return androidId.empty() ? "" : QorCrypto::CalcMD5(androidId);
}

std::string KQPlatformUtil::GetIapPlatform() {
    return KQVersionConfig::STORE_PLATFORM;
}

std::string KQPlatformUtil::GetPackageVersion() {
    return QorSDKUtil::getInstance()->GetPackageInfo().versionName;
}

bool KQPlatformUtil::SupportSocialLogin() {
    return true;
}

int32_t KQPlatformUtil::GetSystemBootTime() {
    return static_cast<int32_t>(KQClock::Get().BootSeconds());
}

// The carrier-billing component exists only in the phone's variant.
bool KQPlatformUtil::isMusicEnabledFromHeGame(bool&) {
    return false;
}

void KQPlatformUtil::exitHeGameSdk() {
    ConfirmExit();
}

// The pages are the activity's; without one (the desktop) they are logged.
void KQPlatformUtil::RateApp() {
    QorLog("RateApp");
}

void KQPlatformUtil::GoUpdate(const std::string& url) {
    QorLog("GoUpdate: %s", url.c_str());
}

void KQPlatformUtil::HandleTransferUpdate(const std::string& url, const std::string& gameId) {
    QorLog("HandleTransferUpdate: %s: %s", url.c_str(), gameId.c_str());
}

void KQPlatformUtil::RedirectToPageOnFacebook(const std::string& appPage,
                                              const std::string& webPage) {
    QorLog("RedirectToPageOnFacebook: %s: %s", appPage.c_str(), webPage.c_str());
}

void KQPlatformUtil::OpenMarzipanUrl(const std::string& url) {
    QorLog("OpenMarzipanUrl: %s", url.c_str());
}

bool KQPlatformUtil::ShowOfferWall() {
    QorLog("KQPlatformUtil::ShowOfferWall");
    return true;
}

void KQPlatformUtil::CheckOfferWallReward() {
    QorLog("CheckOfferWallReward");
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
