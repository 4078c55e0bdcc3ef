#pragma once
// Stacks buttons down one side of the screen from y 875: fixed buttons once, when added, and
// the visible dynamic buttons at every UpdateDynamicButtons below them (on the right, from 681
// while the reference node is visible). A button narrower than 120 has its centre 60 units from
// the edge; a wider one touches it. Each button takes its height and 12 units of gap. Render
// thread only.
//
//   KQSideButtonsManager left(parent, saleEntry, true);
//   left.addFixedButton(mail);
//   left.addDynamicButton(weekEvent);
//   left.UpdateDynamicButtons();

#include <vector>

namespace engine {
class Node;
}

class KQSideButtonsManager {
public:
    static constexpr float kTop = 875.0f;
    static constexpr float kTopBelowReference = 681.0f;

    // The right edge: the visible area's right in the parent's space, else the window width.
    KQSideButtonsManager(engine::Node* parent, engine::Node* reference, bool leftSide);
    virtual ~KQSideButtonsManager() = default;

    // Placed at once at the cursor, which moves down; a null or hidden button is ignored.
    void addFixedButton(engine::Node* node);
    // Remembered when not null.
    void addDynamicButton(engine::Node* node);
    void UpdateDynamicButtons();
    // Puts the node below y and moves y down by its height and the gap.
    void setButtonPosition(engine::Node* node, float& y) const;

    float GetCursorY() const { return m_fCursorY; }
    float GetRightEdge() const { return m_fRightEdge; }

private:
    std::vector<engine::Node*> m_vFixedButtons;
    std::vector<engine::Node*> m_vDynamicButtons;
    float m_fCursorY = kTop;
    bool m_bLeftSide;
    engine::Node* m_pReference;
    float m_fRightEdge = 0;
};
