/*
 * Starts the board's layers for a level, shows, hides or locks them, and plays object swaps and
 * resets on the board. StartLevel lets the base class decide first, while SwitchObject checks the
 * views before handing over to it. The map, item and target layers may be absent, so the entry
 * points test them, but Center and PlaySwitch use the map layer directly. Cells are numbered 0 to
 * 63, eight to a row, and waiting time gathers in m_fTimer as a maximum, not a sum.
 */
#include "Classes/View/Level/KQAnimationViews.h"

#include <algorithm>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Level/KQAnimActionData.h"
#include "Classes/View/Level/KQAnimActionHelper.h"
#include "Classes/View/Level/KQCellView.h"
#include "Classes/View/Level/KQLevelViewClasses.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/KQObjectView.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "engine/nodes/ColorNode.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The scripted actions' tag on a root node.
constexpr int kScriptedActionTag = 111;
// The resting colour that both kinds of reset return an object's root to.
constexpr engine::Color3B kNeutralColour{127, 127, 127};

// Accepts null, so callers can pass a layer that does not exist and have it skipped.
void SetShown(engine::Node* view, bool shown) {
    if (view) {
        view->setVisible(shown);
    }
}

}  // namespace

engine::Point KQAnimationViews::Center(int32_t cell) const {
    return m_pMapLayer->GetCellCenter(cell);
}

// With the timer at 0.8, Raise(0.5) leaves 0.8 and Raise(1.2) makes it 1.2; a negative length
// counts as 0.
void KQAnimationViews::Raise(float seconds) {
    m_fTimer = std::max(m_fTimer, std::max(0.0f, seconds));
}

bool KQAnimationViews::StartLevel(std::shared_ptr<KQLevelRuntime> level) {
    if (!KQAnimation::StartLevel(level)) {
        return false;
    }
    // The map layer is required: without it, or when its map cannot be built, the level does not
    // start. The item and target layers are optional and are filled only once the map exists.
    if (!m_pMapLayer || !m_pMapLayer->CreateMap(level->GetCellMap())) {
        QorLog(2, "%s, Failed to create map layer for level %d", "StartLevel", level->GetLevelId());
        return false;
    }
    if (m_pItemLayer) {
        m_pItemLayer->CreateByLevel(level);
    }
    if (m_pTargetLayer) {
        m_pTargetLayer->CreateByLevel(level);
    }
    return true;
}

void KQAnimationViews::UpdateTargetData() {
    if (m_pTargetLayer) {
        m_fTimer = std::max(m_fTimer, m_pTargetLayer->UpdateTargetData());
    }
}

void KQAnimationViews::OnAnimationStateChanged(KQLEVEL_ANIM_STATE state) {
    if (m_pTargetLayer) {
        m_pTargetLayer->OnAnimationStateChanged(state);
    }
}

void KQAnimationViews::HideGameUI() {
    SetShown(m_pTargetLayer, false);
    SetShown(m_pMapLayer, false);
    SetShown(m_pItemLayer, false);
}

void KQAnimationViews::ShowGameUI() {
    SetShown(m_pTargetLayer, true);
    SetShown(m_pMapLayer, true);
    SetShown(m_pItemLayer, true);
}

void KQAnimationViews::SetCanOperate(bool canOperate) {
    if (m_pMapLayer) {
        m_pMapLayer->SetCanOperate(canOperate);
    }
    if (m_pItemLayer) {
        m_pItemLayer->SetCanOperate(canOperate);
    }
}

namespace {

// A view back on its cell, neutral, unrotated, at the object scale; visibility as given.
void ResetView(KQObjectView& view, engine::Point center, bool show) {
    engine::ColorNode* root = view.GetRoot();
    // A false show leaves visibility as it is rather than hiding the view, so a hidden object
    // stays hidden.
    if (show) {
        root->setVisible(true);
    }
    // Running actions stop first, since a move or tint still in progress would overwrite the
    // values set below.
    root->stopAllActions();
    root->setPosition(center);
    root->setColor(kNeutralColour);
    root->setRotation(0);
    root->setScale(CELL_OBJECT_SCALE);
    root->stopAllActions();
}

}  // namespace

void KQAnimationViews::ResetObjects() {
    if (!m_pMapLayer) {
        return;
    }
    for (int32_t cell = 0; cell < 64; ++cell) {
        if (const std::shared_ptr<KQObjectView> view = m_pMapLayer->GetObjectView(cell)) {
            ResetView(*view, Center(cell), true);
        }
    }
}

void KQAnimationViews::ResetObjectColours() {
    if (!m_pMapLayer) {
        return;
    }
    for (int32_t cell = 0; cell < 64; ++cell) {
        if (const std::shared_ptr<KQObjectView> view = m_pMapLayer->GetObjectView(cell)) {
            // Only the colour changes here; unlike ResetObjects, position, scale and running
            // actions are left alone.
            view->GetRoot()->setColor(kNeutralColour);
        }
    }
}

// Returns 1 without reaching the base class when either cell lacks an object view with a root;
// otherwise the base class's result is passed on.
int32_t KQAnimationViews::SwitchObject(int32_t a, int32_t b) {
    const std::shared_ptr<KQCellView> cellA = m_pMapLayer ? m_pMapLayer->GetCellView(a) : nullptr;
    const std::shared_ptr<KQObjectView> viewA = cellA ? cellA->GetObjectView() : nullptr;
    if (!viewA || !viewA->GetRoot()) {
        return 1;
    }
    // Object a draws above b during the swap: 200 here against the 100 that PlaySwitch gives b.
    viewA->GetRoot()->setZOrder(200);
    const std::shared_ptr<KQCellView> cellB = m_pMapLayer->GetCellView(b);
    const std::shared_ptr<KQObjectView> viewB = cellB ? cellB->GetObjectView() : nullptr;
    if (!viewB || !viewB->GetRoot()) {
        return 1;
    }
    return KQAnimation::SwitchObject(a, b);
}

// Returns the script's length without raising m_fTimer itself. Both cells must already hold object
// views with roots, the condition SwitchObject checks.
float KQAnimationViews::PlaySwitch(int32_t a, int32_t b, int32_t result) {
    const std::shared_ptr<KQCellView> cellA = m_pMapLayer->GetCellView(a);
    const std::shared_ptr<KQCellView> cellB = m_pMapLayer->GetCellView(b);
    const std::shared_ptr<KQObjectView> viewA = cellA->GetObjectView();
    const std::shared_ptr<KQObjectView> viewB = cellB->GetObjectView();
    viewB->GetRoot()->setZOrder(100);
    viewA->GetRoot()->stopActionsByTag(kScriptedActionTag);
    viewB->GetRoot()->stopActionsByTag(kScriptedActionTag);
    // The whole board settles before the scripts start, because ResetView stops every action on a
    // root and would end the swap if it ran after Apply. It leaves z orders alone, so a stays
    // above b.
    for (int32_t cell = 0; cell < 64; ++cell) {
        if (const std::shared_ptr<KQObjectView> view = m_pMapLayer->GetObjectView(cell)) {
            ResetView(*view, Center(cell), false);
        }
    }
    const engine::Point centerA = Center(a);
    const engine::Point centerB = Center(b);
    KQAnimActionHelper first;
    KQAnimActionHelper second;
    // The two scripts mirror each other. d is the path to the other cell divided by 128, so
    // centres 128 units apart along x give (1, 0) for one and (-1, 0) for the other.
    first.GetData()->SetVarPoint("d", (centerB - centerA) * (1.0f / 128));
    first.GetData()->SetVar("issrc", 1);
    first.GetData()->SetVarPoint("src", centerA);
    first.GetData()->SetVarPoint("dst", centerB);
    second.GetData()->SetVarPoint("d", (centerA - centerB) * (1.0f / 128));
    second.GetData()->SetVar("issrc", 0);
    second.GetData()->SetVarPoint("src", centerB);
    second.GetData()->SetVarPoint("dst", centerA);
    const char* script = result == 0 ? "switch_succ" : "switch_fail";
    first.AddAction(script);
    second.AddAction(script);
    // The cell views exchange objects before the animation has moved anything, so lookups by cell
    // already match the finished swap. viewA and viewB still name the objects by their starting
    // cells, which the steps below rely on. A failed swap leaves each view with its cell.
    if (result == 0) {
        cellA->SetObjectView(viewB);
        cellB->SetObjectView(viewA);
    }
    const float shake = 0.6f * first.GetDuration();
    // Equal remainders mean one column: cells 3 and 11 both give 3, so both views squash with the
    // same flip. Cells 3 and 4 differ, so the views skew with opposite flips.
    if (a % 8 == b % 8) {
        SoftShakeObject(0, shake, 0.15f, viewA, centerA, true, true);
        SoftShakeObject(0, shake, 0.15f, viewB, centerB, true, true);
    } else {
        SoftShakeObject(0, shake, 5.0f, viewA, centerA, false, false);
        SoftShakeObject(0, shake, 5.0f, viewB, centerB, false, true);
    }
    first.Apply(viewA->GetRoot());
    second.Apply(viewB->GetRoot());
    return first.GetDuration();
}
