#pragma once
// Anything that shows a text: system-font, bitmap-font and character-map labels. Code that
// sets texts (localising a loaded tree, say) finds labels by dynamic_cast<Label*>.

#include <string>

namespace engine {

class Colored;
class Node;
class Renderer;

class Label {
public:
    virtual ~Label() = default;

    virtual void setString(const std::string& text) = 0;
    virtual const std::string& string() const = 0;

protected:
    // A record of the node's quad in its displayed colour, carrying the text.
    static void drawText(Renderer& renderer, const Node& node, const Colored& colour,
                         const std::string& kind, unsigned texture, const std::string& text);
};

}  // namespace engine
