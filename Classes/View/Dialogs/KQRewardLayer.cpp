/*
 * Grants a reward and shows what was given. ExecuteAndShow is the way in: it has the reward logic
 * fill a table row, announces that row on the event bus, then loads the dialog, copies the row
 * into it, fills the controls and pushes it. The connect reward takes a side path to another
 * dialog. Once the dialog is up, its three ways of closing all lead to the same gated close, and
 * none of them touches the reward, which has already been granted.
 */
#include "KQRewardLayer.h"

#include <memory>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQFacebookSuccessLayer.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"

KQRewardLayer::KQRewardLayer() {
    SetControlSelector("onOK", &KQRewardLayer::onOK);
    SetMenuSelector("onClose", &KQRewardLayer::onClose);
}

KQRewardLayer* KQRewardLayer::ExecuteAndShow(int32_t rewardId) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQRewardLogic> logic = runtime ? runtime->GetRewardLogic() : nullptr;
    if (!logic) {
        QorLog(2, "KQRewardLayer::ExecuteAndShow: no reward logic for reward %d", rewardId);
        return nullptr;
    }
    REWARD_TABLE_ENTRY granted;
    if (!logic->ExecuteReward(rewardId, &granted)) {
        return nullptr;
    }
    // The event carries a pointer to the local row, so it has to go out before the row is moved
    // into the dialog below. It also precedes the scene lookup: a reward granted without a scene
    // is still announced, and a null result alone does not tell the caller that nothing was
    // granted.
    QorEventManager::GetInstance()->DispatchEvent(KQPopUpRewardEvent(&granted));
    GameBaseScene* scene = CurrentScene();
    if (!scene) {
        QorLog(2, "KQRewardLayer::ExecuteAndShow: no scene to show reward %d on", rewardId);
        return nullptr;
    }
    if (rewardId == kConnectRewardId) {
        scene->pushDialog(KQFacebookSuccessLayer::kFileName);
        return nullptr;
    }
    auto* dialog = LoadIntoCurrentScene<KQRewardLayer>("KQRewardLayer", kFileName,
                                                       "Reward.ccbi holds no reward dialog");
    dialog->m_iRewardId = rewardId;
    dialog->m_kEntry = std::move(granted);
    // UpdateUI reads m_kEntry, so the row must be in place first; filling the controls before the
    // push keeps the layout's own contents from being shown.
    dialog->UpdateUI();
    scene->pushDialog(dialog);
    return dialog;
}

bool KQRewardLayer::bindMember(engine::Object* target, const std::string& name,
                               engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pNumLabel" || name == "m_pDescLabel") {
        (name == "m_pNumLabel" ? m_pNumLabel : m_pDescLabel) =
            KQLabel::CreateMember(this, node, name);
        return true;
    }
    if (name == "m_pItemSprite") {
        // A node of another type becomes null here although the name is reported as bound; the
        // requirement in AfterCreate then catches it.
        m_pItemSprite = dynamic_cast<engine::Sprite*>(node);
        return true;
    }
    return KQBindNodeSlot(name, node,
                          {
                              {"m_pCrystalNode", &m_pCrystalNode},
                              {"m_pFruitNode", &m_pFruitNode},
                              {"m_pMoongrassNode", &m_pMoongrassNode},
                              {"m_pLifeNode", &m_pLifeNode},
                          });
}

void KQRewardLayer::AfterCreate() {
    QOR_REQUIRE(m_pNumLabel && m_pDescLabel && m_pCrystalNode && m_pFruitNode && m_pMoongrassNode &&
                    m_pLifeNode && m_pItemSprite,
                "Miss control!");
    setKeypadEnabled(true);
}

// Shows the one picture that matches the row's target. A row with target "user_life" and count 3
// writes "3" and shows only m_pLifeNode; a target outside the five names leaves all the pictures
// hidden, with the count and reason still written.
void KQRewardLayer::UpdateUI() {
    m_pNumLabel->setString(FormatStr("%d", m_kEntry.m_iTargetCount));
    const std::string& target = m_kEntry.m_strTarget;
    m_pCrystalNode->setVisible(target == "user_crystal");
    m_pFruitNode->setVisible(target == "user_fruit");
    m_pItemSprite->setVisible(target == "user_item");
    m_pMoongrassNode->setVisible(target == "user_moongrass");
    m_pLifeNode->setVisible(target == "user_life");
    // Only item rewards need a texture chosen at run time, from the type behind the target name.
    // If no image is found, the sprite keeps the texture it has.
    if (m_pItemSprite->isVisible()) {
        const int32_t type =
            REWARD_TABLE_ENTRY::GetTargetTypeByTargetName(m_kEntry.m_strTargetName);
        if (engine::Texture* image = GetItemImage(type)) {
            SetSpriteTexture(m_pItemSprite, image);
        }
    }
    m_pDescLabel->setString(STR(m_kEntry.m_strReason.c_str()));
}

void KQRewardLayer::onOK(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQRewardLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQRewardLayer::onBackKey() {
    onClose(nullptr);
}
