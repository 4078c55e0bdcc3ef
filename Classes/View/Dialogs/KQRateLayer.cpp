/*
 * Handles the two answers to the rating prompt. Each handler first passes the press gate, then
 * starts closing the dialog and only then records the answer in the player data, so a press the
 * gate turns down leaves both untouched.
 */
#include "KQRateLayer.h"

#include <memory>

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"

namespace {

std::shared_ptr<KQUserData> Player() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetUserData() : nullptr;
}

}  // namespace

KQRateLayer::KQRateLayer() {
    SetControlSelector("onOK", &KQRateLayer::onOK);
    SetMenuSelector("onClose", &KQRateLayer::onClose);
}

void KQRateLayer::onOK(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    KQDisappearAndPop(*this);
    if (const std::shared_ptr<KQUserData> player = Player()) {
        player->SetRatedInAppStore();
    }
    // The rating page is requested even without a runtime or player data; in that case only the
    // rated mark is skipped.
    KQPlatformUtil::RateApp();
}

void KQRateLayer::onClose(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    KQDisappearAndPop(*this);
    if (const std::shared_ptr<KQUserData> player = Player()) {
        player->SetDenyRateTime();
    }
}
