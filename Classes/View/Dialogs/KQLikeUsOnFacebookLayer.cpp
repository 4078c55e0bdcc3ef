/*
 * Runs the two buttons of the like prompt: each clicks and tries to pop the dialog, and OK then
 * records the like in the player data before sending the player to the page.
 */
#include "KQLikeUsOnFacebookLayer.h"

#include <memory>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"

KQLikeUsOnFacebookLayer::KQLikeUsOnFacebookLayer() {
    SetControlSelector("onOK", &KQLikeUsOnFacebookLayer::onOK);
    SetMenuSelector("onClose", &KQLikeUsOnFacebookLayer::onClose);
}

void KQLikeUsOnFacebookLayer::onOK(engine::Node* sender) {
    OnButtonClick(sender);
    // A refused pop stops here, so nothing is marked, opened or tracked.
    if (!KQPopTopDialog(*this)) {
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    // Marked and saved before the page opens, since the player may leave the game for it. Without
    // player data the page still opens.
    if (const std::shared_ptr<KQUserData> player = runtime ? runtime->GetUserData() : nullptr) {
        player->SetLikeUsOnFacebookDone();
        player->Save();
    }
    KQPlatformUtil::RedirectToPageOnFacebook(
        runtime ? runtime->GetCommunityUrlStartingWithFb() : std::string(),
        runtime ? runtime->GetCommunityUrlStartingWithHttps() : std::string());
    KQTrack(kTrackOk);
}

void KQLikeUsOnFacebookLayer::onClose(engine::Node* sender) {
    OnButtonClick(sender);
    KQPopTopDialog(*this);
    KQTrack(kTrackClose);
}
