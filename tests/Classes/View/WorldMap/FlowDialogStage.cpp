/*
 * Puts the player, the running level and the play-on price into the state a dialog test needs, and
 * reads back what the dialog's bound members show.
 */
#include "FlowDialogStage.h"

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "Classes/View/Framework/KQLabel.h"
#include "support/Economy/PricingScripts.h"

namespace view_testing {

void FlowDialogStage::TearDown() {
    // A test may end with its level still running, so the level is ended here, before the base
    // stage is torn down.
    if (m_pRuntime->GetCurrentLevel()) {
        m_pRuntime->EndCurrentLevel(false);
    }
    StoreStage::TearDown();
}

void FlowDialogStage::reachLevel(int32_t levelId) {
    user().SetCurrentLevel(levelId, false);
}

bool FlowDialogStage::startLevel(int32_t levelId) {
    return m_pRuntime->StartLevelByID(levelId);
}

void FlowDialogStage::priceMovesAt(const std::string& multiplier) {
    // The helper receives a plain pointer to this store, so the store is kept in a member and
    // outlives this call.
    m_pPriceStore = std::make_unique<testing_support::MemoryStore>(testing_support::PricingRecord(
        {{KQPebbleLuaHelper::kWeekEventSlot, testing_support::PricingScript("scaled_price.lua")}},
        {{KQPebbleLuaHelper::kWeekEventSlot, multiplier}}));
    const std::shared_ptr<KQPebbleLuaHelper> helper = KQPebbleLuaHelper::Create();
    helper->Init(m_pPriceStore.get(), &m_kOldPriceStore);
    KQPebbleLuaHelper::SetInstance(helper);
}

std::string FlowDialogStage::text(KQCCBDialog& dialog, const std::string& member) {
    engine::Node* node = dialog.GetNodeHelper().TryGetVar(member);
    // A member that is not bound reads as "(none)", so a comparison fails with a clear text
    // instead of a null access.
    return node ? KQLabel::CreateByNode(node)->getString() : "(none)";
}

bool FlowDialogStage::shown(KQCCBDialog& dialog, const std::string& member) {
    engine::Node* node = dialog.GetNodeHelper().TryGetVar(member);
    return node && node->isVisible();
}

}  // namespace view_testing
