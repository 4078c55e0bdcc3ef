#pragma once
// A menu entry shown by pictures: normal, and optionally selected (while pressed) and
// disabled ones, each an image file or a frame, shown as child sprites filling the item.
// Its content size is the normal picture's. It cascades colour and opacity. activate() calls
// the callback when the item is enabled; the callback is not retained by anything else.
//
//   ImageMenuItem* play = ImageMenuItem::createWithFrames("ui/play.png", "ui/play_down.png");
//   play->setCallback([](Node* sender) { ... });

#include <array>
#include <functional>
#include <string>

#include "engine/nodes/Colored.h"
#include "engine/nodes/Node.h"

namespace engine {

class Sprite;

class ImageMenuItem : public Node, public Colored {
public:
    using Callback = std::function<void(Node* sender)>;

    // No pictures (size 0, drawing nothing) until they are set.
    static ImageMenuItem* create();
    // Null when the normal picture cannot be had (logged); "" leaves a picture out.
    static ImageMenuItem* create(const std::string& normalImage,
                                 const std::string& selectedImage = "",
                                 const std::string& disabledImage = "");
    static ImageMenuItem* createWithFrames(const std::string& normalFrame,
                                           const std::string& selectedFrame = "",
                                           const std::string& disabledFrame = "");

    std::string className() const override { return "ImageMenuItem"; }

    // Each false (logged) when the picture cannot be had; the item keeps the one it had.
    bool setNormalImage(const std::string& file);
    bool setSelectedImage(const std::string& file);
    bool setDisabledImage(const std::string& file);
    bool setNormalFrame(const std::string& name);
    bool setSelectedFrame(const std::string& name);
    bool setDisabledFrame(const std::string& name);
    // The sprite shown now.
    Sprite* shownPicture() const;

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    void selected();
    void unselected();
    void activate();

    bool init() override;

protected:
    ImageMenuItem() = default;

private:
    enum Slot { kNormal, kSelected, kDisabled };

    static ImageMenuItem* createFrom(Sprite* normal, Sprite* selected, Sprite* disabled);
    bool setPicture(Slot slot, Sprite* picture);
    void showPicture();

    std::array<Sprite*, 3> m_pictures{};  // children
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

}  // namespace engine
