/*
 * Shows the moves left as plain text and ignores star progress. CreateByLevel empties the labels,
 * and the count appears once UpdateMove has read the current level. No control is required, so a
 * label or node is tested before it is used.
 */
#include "ProgressGroupClimberBar.h"

#include "Classes/View/Framework/KQLabel.h"

ProgressGroupClimberBar::~ProgressGroupClimberBar() = default;

bool ProgressGroupClimberBar::onAssignCCBMemberVariable(engine::Object* target,
                                                        const std::string& name,
                                                        engine::Node* node) {
    if (!FromDisplay(target)) {
        return false;
    }
    if (name == "m_pLevelNo") {
        m_pLevelNo = BindLabel(name, node);
    } else if (name == "m_pClimberMoveLabel") {
        m_pClimberMoveLabel = BindLabel(name, node);
    } else if (name == "m_pClimberMoveNode") {
        m_pClimberMoveNode = engine::Rc<engine::Node>(node);
    } else {
        return false;
    }
    return true;
}

void ProgressGroupClimberBar::AfterCreate() {
    if (m_pClimberMoveLabel && m_pClimberMoveNode) {
        m_pClimberMoveLabel->setString("");
        m_fClimberMoveScale = m_pClimberMoveLabel->scaleX();
    }
}

void ProgressGroupClimberBar::SetVisible(bool visible) {
    if (m_pClimberMoveNode) {
        m_pClimberMoveNode->setVisible(visible);
    }
}

// The level passed in is not read; UpdateMove asks for the current one itself.
void ProgressGroupClimberBar::CreateByLevel(const std::shared_ptr<KQLevelRuntime>&) {
    if (m_pClimberMoveLabel) {
        m_pClimberMoveLabel->setString("");
    }
    if (m_pLevelNo) {
        m_pLevelNo->setString("");
    }
}

void ProgressGroupClimberBar::UpdateMove() {
    if (m_pClimberMoveLabel) {
        // The shared wording applies, so the label reads "Max" when there is no current level.
        m_pClimberMoveLabel->setString(GetLeftMoveStr(KQTargetLayer::GetCurrentLevel()));
    }
}

engine::Point ProgressGroupClimberBar::GetMoveLabelPos() {
    // Gives {0, 0} when the label was never bound.
    return InGoalBackLayer(m_pClimberMoveLabel);
}
