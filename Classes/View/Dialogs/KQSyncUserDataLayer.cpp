/*
 * Plays the timelines of the upload indicator and starts an upload when its button is pressed. The
 * play methods record no state here, so the look is whichever timeline was asked for last. The
 * destructor clears the level presentation's reference to this layer, so that nobody plays a
 * timeline on a layer that is gone.
 */
#include "Classes/View/Dialogs/KQSyncUserDataLayer.h"

#include <memory>

#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/View/Framework/KQViewHelpers.h"

KQSyncUserDataLayer::KQSyncUserDataLayer() {
    SetControlSelector("onContinueToSync", &KQSyncUserDataLayer::onContinueToSync);
}

KQSyncUserDataLayer* KQSyncUserDataLayer::create() {
    return initialised(new KQSyncUserDataLayer);
}

KQSyncUserDataLayer::~KQSyncUserDataLayer() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQAnimation> animation = runtime ? runtime->GetAnimation() : nullptr;
    // The reference is cleared only while it still names this layer. If a newer indicator has
    // already taken its place, that one must stay registered when the older one is destroyed.
    if (animation && animation->GetSyncUserDataLayer() == this) {
        animation->SetSyncUserDataLayer(nullptr);
    }
}

void KQSyncUserDataLayer::playNonSyncAnimation() {
    PlayCCBAnimation(this, ANIMATION_NON_SYNC, 0);
}

void KQSyncUserDataLayer::playSyncAnimation() {
    PlayCCBAnimation(this, ANIMATION_SYNC, 0);
}

void KQSyncUserDataLayer::playSyncSuccessAnimation() {
    PlayCCBAnimation(this, ANIMATION_SUCCESS, 0);
}

void KQSyncUserDataLayer::playSyncFailureAnimation() {
    PlayCCBAnimation(this, ANIMATION_FAILURE, 0);
}

void KQSyncUserDataLayer::playSyncFailureDisappearAnimation() {
    PlayCCBAnimation(this, ANIMATION_FAILURE_DISAPPEAR, 0);
}

void KQSyncUserDataLayer::onContinueToSync(engine::Node*) {
    if (const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        runtime->SaveUserData(false);
    }
}
