/*
 * Holds at most one pending deep link action and runs it once the player's data is ready. A link
 * comes in through PostInitialize, becomes an action in initialize and is also written to the
 * settings. execute then follows at once or is left to a later caller, which asks hasTaskToExecute
 * first so that a link kept from an earlier run becomes an action again.
 */
#include "KQDeepLinkManager.h"

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkWelcomeBack.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

std::shared_ptr<KQSetting> Setting() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetSetting() : nullptr;
}

}  // namespace

KQDeepLinkManager* KQDeepLinkManager::getInstance() {
    static KQDeepLinkManager instance;
    return &instance;
}

void KQDeepLinkManager::PostInitialize(const std::string& type, const std::string& data) {
    // The strings are captured by value, because the call runs later, when the caller's may be
    // gone.
    QorSDKUtil::getInstance()->SafeAsyncCall(
        [type, data] { getInstance()->initialize(type, data); });
}

bool KQDeepLinkManager::initialize(const std::string& type, const std::string& data) {
    if (!generateDeepLinkInstance(type, data)) {
        return false;
    }
    // Reached only after an action was made, so a link of unknown type never replaces the one
    // already kept.
    if (const std::shared_ptr<KQSetting> setting = Setting()) {
        setting->SetDeepLink(type, data);
    } else {
        QorLog(2, "KQDeepLinkManager::initialize, no settings to keep the link in");
    }
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (runtime && runtime->IsUserInited()) {
        execute();
    }
    return true;
}

bool KQDeepLinkManager::generateDeepLinkInstance(const std::string& type, const std::string& data) {
    if (type != "welcome_back") {
        QorLog(2, "KQDeepLinkManager, unknown deep link type \"%s\" skipped", type.c_str());
        return false;
    }
    m_pPending = std::make_unique<KQDeepLinkWelcomeBack>(data);
    return true;
}

bool KQDeepLinkManager::hasTaskToExecute() {
    if (m_pPending == nullptr) {
        if (const std::shared_ptr<KQSetting> setting = Setting();
            setting && !setting->GetDeepLinkType().empty()) {
            // A kept link that makes no action would be retried at every map entry.
            if (!generateDeepLinkInstance(setting->GetDeepLinkType(), setting->GetDeepLinkData())) {
                setting->ResetDeepLink();
            }
        }
    }
    return m_pPending != nullptr;
}

void KQDeepLinkManager::execute() {
    if (m_pPending == nullptr) {
        return;
    }
    // Moved out before show, so nothing is pending while the action runs and a nested execute
    // returns at once.
    const std::unique_ptr<KQDeepLinkInstance> action = std::move(m_pPending);
    action->show();
    // The kept link goes even if show gave up early, or hasTaskToExecute would make the same
    // action again.
    if (const std::shared_ptr<KQSetting> setting = Setting()) {
        setting->ResetDeepLink();
    }
}
