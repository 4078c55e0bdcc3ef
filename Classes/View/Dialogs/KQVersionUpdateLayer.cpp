/*
 * Asks the player to move to a new version and opens the update page on request. Show sets the
 * address and the forced flag once the prompt has popped up, and the button handlers read them
 * later. The close item and the back key both end in onCancel, so the rule that a forced prompt
 * stays open is kept in just two places, there and in onUpdate.
 */
#include "KQVersionUpdateLayer.h"

#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "libQorSDK/core/internal/QorAssert.h"

KQVersionUpdateLayer::KQVersionUpdateLayer() {
    m_bRemoveOnDisappear = true;
    SetControlSelector("onUpdate", &KQVersionUpdateLayer::onUpdate);
    SetControlSelector("onCancel", &KQVersionUpdateLayer::onCancel);
    SetMenuSelector("onClose", &KQVersionUpdateLayer::onClose);
}

KQVersionUpdateLayer* KQVersionUpdateLayer::Show(bool forced, const std::string& url) {
    GameBaseScene* scene = CurrentScene();
    auto* dialog =
        scene ? dynamic_cast<KQVersionUpdateLayer*>(scene->tryPopup(kFileName)) : nullptr;
    // Null covers three cases: no scene, a pop-up that did not show and a node of another class.
    if (!dialog) {
        return nullptr;
    }
    dialog->m_strUrl = url;
    dialog->m_bForced = forced;
    dialog->m_pForceUpdate->setVisible(true);
    dialog->m_pCloseMenuItem->setVisible(!forced);
    return dialog;
}

bool KQVersionUpdateLayer::bindMember(engine::Object* target, const std::string& name,
                                      engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pForceUpdate" || name == "m_pCloseMenuItem") {
        (name == "m_pForceUpdate" ? m_pForceUpdate : m_pCloseMenuItem) = node;
        return true;
    }
    return false;
}

void KQVersionUpdateLayer::AfterCreate() {
    // Show uses both nodes without a check and relies on this one.
    QOR_REQUIRE(m_pForceUpdate && m_pCloseMenuItem, "Miss control!");
    setKeypadEnabled(true);
}

void KQVersionUpdateLayer::onUpdate(engine::Node* sender) {
    if (!CanOperate(true)) {
        return;
    }
    KQPlatformUtil::GoUpdate(m_strUrl);
    OnButtonClick(sender);
    // A forced prompt stays up, so a player who returns from the update page without updating
    // still faces it.
    if (!m_bForced) {
        KQPopTopDialog(*this);
    }
}

void KQVersionUpdateLayer::onCancel(engine::Node* sender) {
    if (!m_bForced) {
        KQCloseTopDialog(*this, sender);
    }
}

void KQVersionUpdateLayer::onClose(engine::Node* sender) {
    onCancel(sender);
}

void KQVersionUpdateLayer::onBackKey() {
    onClose(nullptr);
}
