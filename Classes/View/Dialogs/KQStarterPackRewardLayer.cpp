/*
 * Tells the player how many crystals the starter pack gives. OnLoad writes the total on each load,
 * which matters because one cached dialog is reused. OK, close, the back key and the automatic
 * test all end in Close; only the test asks the gate itself beforehand.
 */
#include "KQStarterPackRewardLayer.h"

#include <memory>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQStarterPackLogic.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"

KQStarterPackRewardLayer* KQStarterPackRewardLayer::create() {
    return initialised(new KQStarterPackRewardLayer);
}

KQStarterPackRewardLayer::KQStarterPackRewardLayer() {
    SetMenuSelector("onClose", &KQStarterPackRewardLayer::onClose);
    SetControlSelector("onOK", &KQStarterPackRewardLayer::onOK);
}

bool KQStarterPackRewardLayer::bindMember(engine::Object* target, const std::string& name,
                                          engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    // Takes just this one name. If the layout lacks it, m_pCrystalLabel stays null, which OnLoad
    // allows for.
    if (target != this || name != "m_pCrystalLabel") {
        return false;
    }
    m_pCrystalLabel = KQLabel::CreateMember(this, node, name);
    return true;
}

void KQStarterPackRewardLayer::AfterCreate() {
    setKeypadEnabled(true);
}

void KQStarterPackRewardLayer::OnLoad() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQStarterPackLogic> pack =
        runtime ? runtime->GetStarterPackLogic() : nullptr;
    // Without the label, the runtime or the pack logic nothing is written, and the dialog still
    // loads.
    if (m_pCrystalLabel && pack) {
        m_pCrystalLabel->setString(FormatStr("%d", pack->GetCrystalTotal()));
    }
}

void KQStarterPackRewardLayer::Close(engine::Node* sender) {
    OnButtonClick(sender);
    KQPopTopDialog(*this);
}

void KQStarterPackRewardLayer::onOK(engine::Node* sender) {
    Close(sender);
}

void KQStarterPackRewardLayer::onClose(engine::Node* sender) {
    Close(sender);
}

void KQStarterPackRewardLayer::onBackKey() {
    Close(nullptr);
}

void KQStarterPackRewardLayer::AutoTest() {
    // Tested here because Close clicks before it reaches the gate.
    if (CanOperate(true)) {
        Close(nullptr);
    }
}
