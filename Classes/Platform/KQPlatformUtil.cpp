#include "KQPlatformUtil.h"

#include <utility>

#include "engine/app/Director.h"
#include "libQorSDK/core/internal/QorInstallationId.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

QorPlatformUtil& Platform() {
    return *QorSDKUtil::getInstance()->GetPlatformUtil();
}

std::function<void()>& ExitConfirmation() {
    static std::function<void()> confirmation;
    return confirmation;
}

}  // namespace

std::string KQPlatformUtil::GetPackageName() {
    return Platform().GetPackageName();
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

std::string KQPlatformUtil::GetAdMobUnitId() {
    return "DEFAULT_ADMOB_UNIT_ID";
}

bool KQPlatformUtil::isUsingNewFeedBack() {
    return true;
}

std::string KQPlatformUtil::GetPlatform() {
    return Platform().GetPlatform();
}

void KQPlatformUtil::FlurryLogEvent(const std::string& name,
                                    const std::map<std::string, std::string>& parameters) {
    QorSDKUtil::getInstance()->TrackEvent(name, parameters);
}

void KQPlatformUtil::SetExitConfirmation(std::function<void()> confirmation) {
    ExitConfirmation() = std::move(confirmation);
}

// The player asked to leave: without a question to ask, the game ends as asked.
void KQPlatformUtil::ConfirmExit() {
    if (ExitConfirmation()) {
        ExitConfirmation()();
        return;
    }
    QorLog(2, "KQPlatformUtil::exitHeGameSdk: no exit confirmation installed; ending the game");
    engine::Director::shared().end();
}
