/*
 * Builds a draw record from a node's quad, adds the texture, sprite program, displayed colour and
 * text, and hands it to the renderer.
 */
#include "Label.h"

#include "engine/gl/ProgramCache.h"
#include "engine/nodes/Colored.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

void Label::drawText(Renderer& renderer, const Node& node, const Colored& colour,
                     const std::string& kind, unsigned texture, const std::string& text) {
    DrawRecord record = renderer.quadRecord(node, kind);
    record.texture = texture;
    record.program = ProgramCache::kSprite;
    record.color = colour.displayedColor4();
    record.text = text;
    // The record is moved away here, so its fields must be set before this.
    renderer.draw(std::move(record));
}

}  // namespace engine
