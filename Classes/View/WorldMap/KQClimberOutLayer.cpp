/*
 * Lets the player pay to rescue a climber or give up the running level. OnLoad reads the price
 * from that level, onPlayOnWithMoney tries the purchase and onClose marks the failure and leaves.
 * Each handler fetches the level anew through RunningLevel instead of keeping it, because the
 * dialog can outlive a level. AutoTest drives the same two handlers with a null sender.
 */
#include "Classes/View/WorldMap/KQClimberOutLayer.h"

#include <memory>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQAutoTest.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Null when there is no runtime or no level is running; callers check for it.
std::shared_ptr<KQLevelRuntime> RunningLevel() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    return runtime ? runtime->GetCurrentLevel() : nullptr;
}

}  // namespace

KQClimberOutLayer::KQClimberOutLayer() {
    SetMenuSelector("onClose", &KQClimberOutLayer::onClose);
    SetControlSelector("onPlayOnWithMoney", &KQClimberOutLayer::onPlayOnWithMoney);
}

bool KQClimberOutLayer::bindMember(engine::Object* target, const std::string& name,
                                   engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this || name != "m_pCrystalLabel") {
        return false;
    }
    m_pCrystalLabel = KQLabel::CreateMember(this, node, name);
    return true;
}

void KQClimberOutLayer::AfterCreate() {
    // OnLoad writes to the label without a check, so a layout without it must not get that far.
    if (!m_pCrystalLabel) {
        QorLog(0, "%s:%d", __FILE__, __LINE__);
        AbortWithError("m_pCrystalLabel must be valid!");
    }
}

void KQClimberOutLayer::OnLoad() {
    const std::shared_ptr<KQLevelRuntime> level = RunningLevel();
    // Without a running level the price falls back to 0, which replaces the one from an earlier
    // load.
    m_iPrice = level ? level->GetClimberOutPrice() : 0;
    m_pCrystalLabel->setString(std::to_string(m_iPrice));
}

void KQClimberOutLayer::onPlayOnWithMoney(engine::Node* sender) {
    if (!IsTopDialog()) {
        return;
    }
    OnButtonClick(sender);
    QorLog(0, "Play on with money\n");
    const std::shared_ptr<KQLevelRuntime> level = RunningLevel();
    // The dialog is popped only after a successful purchase. Otherwise it stays open under the
    // store, so the player can try again after buying crystals.
    if (level && level->PurchaseSaveClimber()) {
        KQDisappearAndPop(*this);
        return;
    }
    if (const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance()) {
        view->ShowBuyCrystalLayer(kCrystalStoreOrigin);
    }
}

void KQClimberOutLayer::onClose(engine::Node* sender) {
    if (!IsTopDialog()) {
        return;
    }
    OnButtonClick(sender);
    KQDisappearAndPop(*this);
    if (const std::shared_ptr<KQLevelRuntime> level = RunningLevel()) {
        // Marked before ExitLevel, while the level can still be reached as the running one.
        level->SetClimberFailed(true);
    }
    if (const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance()) {
        view->ExitLevel();
    }
}

void KQClimberOutLayer::AutoTest() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQAutoTest> test = runtime ? runtime->GetAutoTest() : nullptr;
    // A positive answer here only picks the button; the purchase itself still runs in
    // onPlayOnWithMoney and can fail there.
    if (test && test->TryPurchaseEraseClimbers()) {
        onPlayOnWithMoney(nullptr);
    } else {
        onClose(nullptr);
    }
}
