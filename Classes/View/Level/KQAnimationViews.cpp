// The presentation's operations on the views of the level screen. They live with the view:
// the level library that builds the rest of KQAnimation sees no view class.
#include "Classes/View/Level/KQAnimation.h"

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

void KQAnimation::HideGameUI() {
    SetShown(m_pTargetLayer, false);
    SetShown(m_pMapLayer, false);
    SetShown(m_pItemLayer, false);
}

void KQAnimation::ShowGameUI() {
    SetShown(m_pTargetLayer, true);
    SetShown(m_pMapLayer, true);
    SetShown(m_pItemLayer, true);
}
