/*
 * Forwards the pause dialog's presses: the two switches go to m_kSwitches, which does its own
 * gating, while resume and end test KQPress here before they close. OnLoad redraws the icons from
 * the settings, so the dialog shows their current state each time it loads.
 */
#include "KQSettingLayer.h"

#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "libQorSDK/core/internal/QorAssert.h"

KQSettingLayer::KQSettingLayer() {
    m_bRemoveOnDisappear = true;
    SetControlSelector("onMusic", &KQSettingLayer::onMusic);
    SetControlSelector("onSound", &KQSettingLayer::onSound);
    SetControlSelector("onResume", &KQSettingLayer::onResume);
    SetControlSelector("onEndGame", &KQSettingLayer::onEndGame);
    SetMenuSelector("onClose", &KQSettingLayer::onClose);
}

bool KQSettingLayer::bindMember(engine::Object* target, const std::string& name,
                                engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    // The target test comes first, so a member meant for another object never reaches the
    // switches.
    return target == this && m_kSwitches.BindMember(name, node);
}

void KQSettingLayer::AfterCreate() {
    QOR_REQUIRE(m_kSwitches.HasIcons(), "Miss control!");
    setKeypadEnabled(true);
}

void KQSettingLayer::OnLoad() {
    m_kSwitches.UpdateIcon();
}

void KQSettingLayer::onMusic(engine::Node* sender) {
    m_kSwitches.OnMusic(*this, sender);
}

void KQSettingLayer::onSound(engine::Node* sender) {
    m_kSwitches.OnSound(*this, sender);
}

void KQSettingLayer::onResume(engine::Node* sender) {
    if (KQPress(*this, sender)) {
        KQDisappearAndPop(*this);
    }
}

void KQSettingLayer::onEndGame(engine::Node* sender) {
    if (KQPress(*this, sender)) {
        // Pops this dialog before TryExitLevel runs, so that the question about leaving does not
        // find it still on top.
        KQDisappearAndPop(*this);
        KQViewManagerImpl::GetInstance()->TryExitLevel();
    }
}

void KQSettingLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQSettingLayer::onBackKey() {
    // The back key has no button behind it, hence the null sender.
    onClose(nullptr);
}
