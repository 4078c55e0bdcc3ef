// The presentation's input paths: the swap of two objects, the booster items and the bought
// climber rescue.
#include "KQAnimation.h"

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Items/KQItem.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

KQCELLINDEX CellOf(int32_t cell) {
    return KQCELLINDEX(cell);
}

}  // namespace

// Cells 19 and 20 are neighbours in row 2, as 3 + 8 * 2 = 19.
int32_t KQAnimation::SwitchObject(int32_t a, int32_t b) {
    if (!m_pLevel) {
        QorLog(2, "%s:%d, %s", "SwitchObject", __LINE__, "No level to switch objects in");
        return 1;
    }
    const int32_t result = m_pLevel->SwitchCell(CellOf(a), CellOf(b));
    // Leaves before the timer and state are touched, so the current state runs on undisturbed.
    if (result == 1) {
        return 1;
    }
    m_fTimer = PlaySwitch(a, b, result);
    EnterState(KQ_ANIM_STATE_SWITCH);
    // Setting this after EnterState is in time, because ChangeState reads it when the swap's
    // countdown has run out.
    m_bSwitchAccepted = result == 0;
    return result;
}

void KQAnimation::SelectItem(int32_t, const std::shared_ptr<KQItem>& item) {
    EnterState(item ? KQ_ANIM_STATE_ITEM_SELECTED : KQ_ANIM_STATE_WAIT_INPUT);
    ShowItemSelection(item != nullptr);
}

void KQAnimation::UseItem(int32_t cell, std::shared_ptr<KQItem> item) {
    if (!item) {
        QorLog(2, "Use item failed!");
        return;
    }
    const std::shared_ptr<const KQItemUseResult> result = item->Use(CellOf(cell));
    // The item bar and the intro manager are told of the tap before the result is checked, so a
    // failed use reaches them too.
    UpdateItemBar();
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (const std::shared_ptr<KQIntroManager> intro =
            runtime ? runtime->GetIntroManager() : nullptr) {
        intro->TapItem(CellOf(cell));
    }
    if (!result || result->m_iResult != KQITEM_USE_SUCCESS) {
        QorLog(2, "Use item failed!");
        return;
    }
    m_pCurStep = result->m_pStep;
    m_iCascadeCount = 0;
    ShowItemSelection(false);
    // Cleared first, so that a leftover wait does not lengthen the item's effect.
    m_fTimer = 0;
    PlayItemEffect(*result, cell);
    EnterState(KQ_ANIM_STATE_ITEM_USED);
}

void KQAnimation::OnEraseClimbersInDanger(const QorEvent& event) {
    const auto* bought = dynamic_cast<const KQBuyEraseClimbersEvent*>(&event);
    // The pointer cast gives null for an event of another type, and the current step then stays as
    // it is.
    if (!bought) {
        QorLog(2, "%s: not a climber rescue event", "OnEraseClimbersInDanger");
        return;
    }
    m_pCurStep = bought->GetStep();
    EnterState(KQ_ANIM_STATE_ITEM_USED);
    // Assigned after the entry work, so the rescue's own length replaces whatever the timer held.
    m_fTimer = PlayEraseClimbers();
}
