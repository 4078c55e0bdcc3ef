#pragma once
// What a node that shows a colour has: its colour and opacity, and the displayed values,
// which are its own times its colour ancestor's displayed ones where that ancestor cascades
// (menus, items and buttons do; others keep to their own values). A node's colour ancestor
// is found by dynamic_cast<Colored*> up the tree.

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

class Node;
class Renderer;

class Colored {
public:
    virtual ~Colored() = default;

    // The node's colour side; fatal when it has none (`user` names who needs it).
    static Colored& of(Node& node, const char* user);

    Color3B color() const { return m_color; }
    virtual void setColor(Color3B color);
    std::uint8_t opacity() const { return m_opacity; }
    virtual void setOpacity(std::uint8_t opacity);
    Color3B displayedColor() const { return m_displayedColor; }
    std::uint8_t displayedOpacity() const { return m_displayedOpacity; }
    Color4B displayedColor4() const;

    bool cascadesColor() const { return m_cascadesColor; }
    void setCascadesColor(bool cascades) { m_cascadesColor = cascades; }
    bool cascadesOpacity() const { return m_cascadesOpacity; }
    void setCascadesOpacity(bool cascades) { m_cascadesOpacity = cascades; }

    // Recomputes the displayed values from the parent's, and passes them on when cascading.
    void updateDisplayedColor(Color3B parentColor);
    void updateDisplayedOpacity(std::uint8_t parentOpacity);
    // Both, from the node's parent as it is now (its tree calls it when the parent changes).
    void updateDisplayedFromParent();

protected:
    // A "color" record of the node's quad in the displayed colour, by the colour program.
    void drawColorQuad(Renderer& renderer, const Node& node) const;

private:
    // The colour ancestor's displayed values when it cascades, else white and opaque.
    const Colored* cascadingParent() const;
    // What the parent passes on: its displayed values where it cascades them, else white
    // and opaque.
    Color3B inheritedColor() const;
    std::uint8_t inheritedOpacity() const;

    Color3B m_color;
    Color3B m_displayedColor;
    std::uint8_t m_opacity = 255;
    std::uint8_t m_displayedOpacity = 255;
    bool m_cascadesColor = false;
    bool m_cascadesOpacity = false;
};

}  // namespace engine
