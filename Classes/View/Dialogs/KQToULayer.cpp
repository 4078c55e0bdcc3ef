/*
 * Lets the player tick two statements and stores the acceptance once both are ticked. The two
 * flags hold the state; UpdateIcon copies them to the ticks and the OK button, so a handler that
 * changes a flag has to call it afterwards. A press that KQPress refuses changes nothing.
 */
#include "KQToULayer.h"

#include <memory>

#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "engine/widgets/Button.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

KQToULayer::KQToULayer() {
    // A cached dialog would come back with its old ticks; a new one starts with both flags false.
    m_bRemoveOnDisappear = true;
    SetControlSelector("onCheck1", &KQToULayer::onCheck1);
    SetControlSelector("onCheck2", &KQToULayer::onCheck2);
    SetControlSelector("onMore1", &KQToULayer::onMore1);
    SetControlSelector("onMore2", &KQToULayer::onMore2);
    SetControlSelector("onOK", &KQToULayer::onOK);
}

bool KQToULayer::bindMember(engine::Object* target, const std::string& name, engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pTick1" || name == "m_pTick2") {
        (name == "m_pTick1" ? m_pTick1 : m_pTick2) = node;
        return true;
    }
    // A node that is not a button still counts as bound but leaves the pointer null, which
    // AfterCreate then stops on.
    if (name == "m_pOKButton") {
        m_pOKButton = dynamic_cast<engine::Button*>(node);
        return true;
    }
    return false;
}

void KQToULayer::AfterCreate() {
    QOR_REQUIRE(m_pTick1 && m_pTick2 && m_pOKButton, "Miss control!");
}

void KQToULayer::OnLoad() {
    UpdateIcon();
}

void KQToULayer::OnPushStack() {
    UpdateIcon();
}

void KQToULayer::UpdateIcon() {
    m_pTick1->setVisible(m_bFirstAccepted);
    m_pTick2->setVisible(m_bSecondAccepted);
    m_pOKButton->setEnabled(m_bFirstAccepted && m_bSecondAccepted);
}

void KQToULayer::onCheck1(engine::Node* sender) {
    if (KQPress(*this, sender)) {
        m_bFirstAccepted = !m_bFirstAccepted;
        UpdateIcon();
    }
}

void KQToULayer::onCheck2(engine::Node* sender) {
    if (KQPress(*this, sender)) {
        m_bSecondAccepted = !m_bSecondAccepted;
        UpdateIcon();
    }
}

void KQToULayer::onMore1(engine::Node* sender) {
    KQPress(*this, sender);
}

void KQToULayer::onMore2(engine::Node* sender) {
    KQPress(*this, sender);
}

void KQToULayer::onOK(engine::Node* sender) {
    // The ticks are tested before KQPress, so OK with a tick missing does nothing, not even the
    // click.
    if (!m_bFirstAccepted || !m_bSecondAccepted || !KQPress(*this, sender)) {
        return;
    }
    KQDisappearAndPop(*this);
    QorLog("Setting tou");
    // Only the setting record is used after the pop, none of the dialog's members. Save comes
    // after the setter, so that what it stores includes the acceptance.
    if (const std::shared_ptr<KQSetting> setting = KQRuntimeSetting()) {
        setting->SetToUAccepted(true);
        setting->Save();
    }
}
