#pragma once
// One text interface over a label of a scene file, whichever font the file drew it with: a
// wrapper node around a system-font or a bitmap-font label. Its geometry (z order, scale,
// position, skew, anchor, content size, visibility) reads and writes the wrapped label, so
// actions that move, scale, skew, show or hide the wrapper reach the label; rotation,
// children and tags stay the wrapper's own. It draws nothing.
//
// A dialog binds a member declared as a KQLabel by wrapping the node the reader hands it,
// naming the wrapper after the member and adding it as its own child (which keeps it alive):
//
//   m_pMessageLabel = KQLabel::CreateMember(this, node, "m_pMessageLabel");
//   m_pMessageLabel->setString(STR("no_lives"));

#include <string>

#include "engine/Rc.h"
#include "engine/nodes/Node.h"

namespace engine {
class BitmapFontLabel;
class SystemFontLabel;
}  // namespace engine

class KQLabel : public engine::Node {
public:
    // Autoreleased and added nowhere. Fatal when the node is not exactly one of a system-font
    // and a bitmap-font label.
    static KQLabel* CreateByNode(engine::Node* label);
    // The wrapper of a member's label node as a scene-file owner binds it: named after the
    // member and added as the owner's child, which keeps it alive.
    static KQLabel* CreateMember(engine::Node* owner, engine::Node* label, const std::string& name);

    std::string className() const override { return "KQLabel"; }

    void setString(const std::string& text);
    std::string getString() const;

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    // The wrapped label.
    engine::Node* GetLabel() const { return m_pLabel; }

    int zOrder() const override;
    void setZOrder(int z) override;
    float scaleX() const override;
    float scaleY() const override;
    void setScale(float x, float y) override;
    using engine::Node::setScale;
    engine::Point position() const override;
    void setPosition(engine::Point position) override;
    float skewX() const override;
    float skewY() const override;
    void setSkew(float xDegrees, float yDegrees) override;
    engine::Point anchor() const override;
    void setAnchor(engine::Point anchor) override;
    engine::Point anchorInPoints() const override;
    engine::Size contentSize() const override;
    void setContentSize(engine::Size size) override;
    bool isVisible() const override;
    void setVisible(bool visible) override;

protected:
    KQLabel(engine::BitmapFontLabel* bitmapLabel, engine::SystemFontLabel* systemLabel);

private:
    engine::Rc<engine::BitmapFontLabel> m_pBMFontLabel;
    engine::Rc<engine::SystemFontLabel> m_pTTFLabel;
    std::string m_strName;
    // The one that is set.
    engine::Node* m_pLabel;
};
