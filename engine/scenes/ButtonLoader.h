#pragma once
// The loader of buttons ("Button", kind "button"). Besides the layer properties: per-state
// objects keyed "normal", "highlighted", "disabled", "selected": "titles" (texts),
// "titleFontSize" (numbers above 0), "titleColor" ([r, g, b]) and "backgrounds" (image
// files); "titleFont" (a system font) or "titleBitmapFont" (a font file, on the normal state
// and so on every state without one of its own),
// "preferredSize" [w, h], "enabled"; and "events" [{"event", "name", "target"}] with the
// events "touchDown", "touchUpInside", "touchUpOutside" and "touchCancel". A missing image or
// font file is logged where it is loaded and leaves the state's look as it was.

#include "engine/scenes/LayerKindLoader.h"

namespace engine {

class ButtonLoader : public LayerKindLoader {
public:
    static ButtonLoader* loader();

    std::string kind() const override { return "button"; }
    Node* createNode() override;
    bool applyProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine
