/*
 * Shows how a roadblock was opened and, when friends helped, opens it in the player data as the
 * dialog closes. setUnlockMethod picks the panel and setLevelId names the level; both must be
 * called before the player closes the dialog, because the closing handlers read them. OK, close
 * and share first close the dialog and then go through the same unlock step, which does nothing
 * for the crystal method. The back key and automatic play take the path of close.
 */
#include "KQUnlockLevelLayer.h"

#include <memory>
#include <utility>
#include <vector>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// The position here is the helper's index, so "m_pPhoto2" shows helpers[1]. The table needs at
// least kHelperCount entries, as bindMember indexes it up to that count.
constexpr const char* kPhotoNames[] = {"m_pPhoto1", "m_pPhoto2", "m_pPhoto3"};

std::string IconUrl() {
    return KQRuntimeConfigText("ICON_URL");
}

}  // namespace

KQUnlockLevelLayer::KQUnlockLevelLayer() {
    // A cached dialog would come back with the last method and level.
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQUnlockLevelLayer::onClose);
    SetControlSelector("onOk", &KQUnlockLevelLayer::onOk);
    SetControlSelector("onShare", &KQUnlockLevelLayer::onShare);
}

bool KQUnlockLevelLayer::bindMember(engine::Object* target, const std::string& name,
                                    engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    for (int index = 0; index < kHelperCount; ++index) {
        if (name == kPhotoNames[index]) {
            m_apPhotos[index] = dynamic_cast<engine::Sprite*>(node);
            return true;
        }
    }
    return KQBindNodeSlot(name, node,
                          {
                              {"m_pAskingHelpersPanel", &m_pAskingHelpersPanel},
                              {"m_pBuyingCrystalsPanel", &m_pBuyingCrystalsPanel},
                              {"m_pOk", &m_pOk},
                              {"m_pShare", &m_pShare},
                          });
}

void KQUnlockLevelLayer::AfterCreate() {
    setKeypadEnabled(true);
}

// Uses the method stored so far, which is 0 in a new dialog; a setUnlockMethod call after loading
// switches the panel. The result of the story post is ignored.
void KQUnlockLevelLayer::OnLoad() {
    if (const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager()) {
        social->AutoPostMessage("unlock", "level", STR("Unlocked More Levels"),
                                STR("!NAME just unlocked a new world and more levels!"), IconUrl(),
                                [](bool) {});
    }
    showUnlockMethodPanel();
    KQChooseOkOrShare(m_pOk, m_pShare);
}

void KQUnlockLevelLayer::setUnlockMethod(int32_t method) {
    m_iUnlockMethod = method;
    showUnlockMethodPanel();
}

void KQUnlockLevelLayer::showUnlockMethodPanel() {
    switch (m_iUnlockMethod) {
        case kByCrystals:
            KQSetVisible(m_pAskingHelpersPanel, false);
            KQSetVisible(m_pBuyingCrystalsPanel, true);
            return;
        case kByHelpers:
            KQSetVisible(m_pAskingHelpersPanel, true);
            KQSetVisible(m_pBuyingCrystalsPanel, false);
            showUnlockHelperPhotos();
            return;
        default:
            QOR_FATAL("The logic should never come here. Wrong unlocking method.");
    }
}

void KQUnlockLevelLayer::showUnlockHelperPhotos() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQUserData> player = runtime ? runtime->GetUserData() : nullptr;
    const std::vector<std::string> helpers =
        player ? player->GetObstacleLevelHelpUser() : std::vector<std::string>();
    // Without a runtime or player data the list is empty, and 0 is not 3, so that is fatal too.
    // The check comes before the login test, so it also applies to a logged-out player, and it
    // keeps helpers[index] in range below.
    QOR_REQUIRE(helpers.size() == kHelperCount, "Wrong number of helpers");
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    // Without a logged-in network there are no friends to ask for.
    if (!social || social->GetLoginState() != KQSocialManager::kLoginStateLoggedIn) {
        return;
    }
    for (int index = 0; index < kHelperCount; ++index) {
        // A helper who is not found among the friends leaves that picture as it was.
        if (std::shared_ptr<KQSocialUser> helper = social->FindFriendById(helpers[index])) {
            SetUserPhoto(helper, m_apPhotos[index]);
        }
    }
}

void KQUnlockLevelLayer::unlockObstacleLevelIfAskingHelperMethod() {
    // The crystal method has nothing left to open here.
    if (m_iUnlockMethod != kByHelpers) {
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    if (!runtime) {
        return;
    }
    // The data is changed before the map is entered, so the map starts with the roadblock already
    // open. The level id is 0 until setLevelId is called.
    runtime->GetLevelLogic()->UnlockObstacleLevelByAskingHelper(m_iLevelId);
    if (const std::shared_ptr<KQViewManager> view = runtime->GetViewManager()) {
        view->EnterWorldMap(m_iLevelId, true, false);
    }
}

void KQUnlockLevelLayer::onOk(engine::Node* sender) {
    // The unlock depends on a successful close: after a refused one the dialog stays open and can
    // be pressed again, which would run the unlock a second time.
    if (KQCloseTopDialog(*this, sender)) {
        unlockObstacleLevelIfAskingHelperMethod();
    }
}

void KQUnlockLevelLayer::onClose(engine::Node* sender) {
    if (KQCloseTopDialog(*this, sender)) {
        unlockObstacleLevelIfAskingHelperMethod();
        KQTrack(kTrackClose);
    }
}

void KQUnlockLevelLayer::onBackKey() {
    onClose(nullptr);
}

void KQUnlockLevelLayer::AutoTest() {
    onClose(nullptr);
}

void KQUnlockLevelLayer::onShare(engine::Node* sender) {
    // Closing takes the dialog out of the scene's cache and may drop the last other reference;
    // this one keeps the method and level id readable for the unlock below.
    const engine::Rc<KQUnlockLevelLayer> keep(this);
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    if (const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager()) {
        // Raised before the post, so that the lowering in the callback comes second even if the
        // callback runs at once. The unlock further down does not wait for the post's result.
        KQViewManagerImpl::GetInstance()->TransactionRaiseOn();
        social->PostGameMessage(
            STR("Levels Unlocked"), STR("I just unlocked more levels. join me in new adventures!"),
            IconUrl(), [](bool) { KQViewManagerImpl::GetInstance()->TransactionRaiseOff(); });
    }
    unlockObstacleLevelIfAskingHelperMethod();
    KQTrack(kTrackShare);
}
