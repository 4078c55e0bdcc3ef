#include "Classes/View/Level/KQAnimationViews.h"

#include "Classes/View/Level/KQLevelViewClasses.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "engine/nodes/Node.h"

namespace {

void SetShown(engine::Node* view, bool shown) {
    if (view) {
        view->setVisible(shown);
    }
}

}  // namespace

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
