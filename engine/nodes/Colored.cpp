/*
 * Gives nodes a colour and opacity of their own and derives the displayed values by multiplying
 * them with the parent's. A setter stores the own value, fetches what the parent passes down and
 * recomputes; the result then runs down through coloured children for as long as cascading is on.
 * Drawing uses the displayed values.
 */
#include "Colored.h"

#include <string>

#include "engine/EngineFail.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

std::uint8_t product(std::uint8_t own, std::uint8_t parent) {
    // Treats 255 as 1, so a parent at 255 changes nothing; 128 under 128 gives 16384 / 255 = 64,
    // rounded down. The multiplication runs in int and cannot overflow.
    return static_cast<std::uint8_t>(own * parent / 255);
}

}  // namespace

Colored& Colored::of(Node& node, const char* user) {
    // Colored does not derive from Node, so this casts across to the object's other base, which
    // needs the run-time type.
    auto* colored = dynamic_cast<Colored*>(&node);
    if (!colored) {
        fail(std::string(user) + " on node " + std::to_string(node.objectId()) +
             ", which has no colour");
    }
    return *colored;
}

void Colored::setColor(Color3B color) {
    m_color = color;
    updateDisplayedColor(inheritedColor());
}

void Colored::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
    updateDisplayedOpacity(inheritedOpacity());
}

void Colored::updateDisplayedFromParent() {
    updateDisplayedColor(inheritedColor());
    updateDisplayedOpacity(inheritedOpacity());
}

Color4B Colored::displayedColor4() const {
    return {m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity};
}

void Colored::updateDisplayedColor(Color3B parentColor) {
    m_displayedColor = {product(m_color.r, parentColor.r), product(m_color.g, parentColor.g),
                        product(m_color.b, parentColor.b)};
    // The own displayed colour is already updated here; switching the cascade off only keeps it
    // from the children.
    if (!m_cascadesColor) {
        return;
    }
    if (const auto* node = dynamic_cast<const Node*>(this)) {
        for (Node* child : node->children()) {
            // A child without a colour is skipped together with its subtree, so coloured nodes
            // below it are not reached.
            if (auto* colored = dynamic_cast<Colored*>(child)) {
                colored->updateDisplayedColor(m_displayedColor);
            }
        }
    }
}

void Colored::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    m_displayedOpacity = product(m_opacity, parentOpacity);
    if (!m_cascadesOpacity) {
        return;
    }
    if (const auto* node = dynamic_cast<const Node*>(this)) {
        for (Node* child : node->children()) {
            if (auto* colored = dynamic_cast<Colored*>(child)) {
                colored->updateDisplayedOpacity(m_displayedOpacity);
            }
        }
    }
}

void Colored::drawColorQuad(Renderer& renderer, const Node& node) const {
    DrawRecord record = renderer.quadRecord(node, "color");
    record.program = "builtin.color";
    record.color = displayedColor4();
    renderer.draw(std::move(record));
}

Color3B Colored::inheritedColor() const {
    const Colored* parent = cascadingParent();
    // White is the neutral factor: without a cascading parent the displayed colour equals the own
    // one.
    return parent && parent->m_cascadesColor ? parent->m_displayedColor : Color3B{};
}

std::uint8_t Colored::inheritedOpacity() const {
    const Colored* parent = cascadingParent();
    return parent && parent->m_cascadesOpacity ? parent->m_displayedOpacity : 255;
}

const Colored* Colored::cascadingParent() const {
    const auto* node = dynamic_cast<const Node*>(this);
    // Looks only at the direct parent, matching the downward cascade, which does not pass through
    // uncoloured nodes either.
    return node && node->parent() ? dynamic_cast<const Colored*>(node->parent()) : nullptr;
}

}  // namespace engine
