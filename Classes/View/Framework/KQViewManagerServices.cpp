// The view manager's store, event and social operations: dialogs opened by file name, the
// social login, logout and unregistering, hearts and unlocks for friends, invitations, the
// social pop-ups at the map and the screen capture.

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekendSaleLogic.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Dialogs/KQMetaDialogClasses.h"
#include "Classes/View/Framework/GameBaseScene.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int32_t kLikeUsRewardId = 301;

std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

// Loads the file on the current scene under its root node and pushes it.
KQCCBDialog* PushBelow(const char* file) {
    GameBaseScene* scene = KQCCBDialog::CurrentScene();
    if (!scene) {
        QorLog(2, "KQViewManager: no scene to open %s", file);
        return nullptr;
    }
    return scene->pushDialog(file);
}

KQCCBDialog* Popup(const char* file) {
    GameBaseScene* scene = KQCCBDialog::CurrentScene();
    return scene ? scene->tryPopup(file) : nullptr;
}

// The locally stored player profiles.
int32_t StoredProfileCount() {
    return KQDBHandler::IsDBExist() ? KQDBHandler::GetInstance()->GetUserData() : 0;
}

}  // namespace

void KQViewManagerImpl::ShowBuyLifeLayer() {
    PushBelow("RestoreHeartLayer.ccbi");
}

bool KQViewManagerImpl::TryShowWeekendSaleLayer() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQWeekendSaleLogic> sale =
        runtime ? runtime->GetWeekendSaleLogic() : nullptr;
    if (!sale || !sale->TryTriggerWeekendSale()) {
        return false;
    }
    PushBelow("WeekendSale.ccbi");
    return true;
}

void KQViewManagerImpl::ShowEventWelcome() {
    if (m_vState != VIEW_WORLD_MAP) {
        PushBelow("EventWelcome.ccbi");
    }
}

void KQViewManagerImpl::ShowBalloonWelcome() {
    if (m_vState != VIEW_WORLD_MAP) {
        PushBelow("EventBalloons.ccbi");
    }
}

bool KQViewManagerImpl::ShowPlayWithFriendsDialogWhenEnterWorldMap() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    const std::shared_ptr<KQIntroManager> intro = runtime ? runtime->GetIntroManager() : nullptr;
    if (!user || user->HasSocialUserId() || m_bPlayWithFriendsShown ||
        (intro && intro->HasEnterWorldMap())) {
        return false;
    }
    m_bPlayWithFriendsShown = true;
    const bool severalProfiles = StoredProfileCount() > 1;
    AddDelayCallback([severalProfiles] {
        if (auto* dialog = dynamic_cast<KQPlayWithFriendsLayer*>(Popup("PlayWithFriends.ccbi"))) {
            dialog->updateUiWhenSettingBonusReceived(severalProfiles);
            dialog->SetShowWeekendSaleAfterClose(true);
        }
    });
    return true;
}

void KQViewManagerImpl::ShowLikeUsOnFacebookReward() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    if (user && user->GetLikeUsOnFacebookDone()) {
        AddDelayCallback([this] { ExecuteAndShowReward(kLikeUsRewardId); });
    }
}
