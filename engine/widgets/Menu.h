#pragma once
// A layer of ImageMenuItem children that takes touches at priority -100, swallowing. It
// claims a touch only while it is enabled and shown up the tree and the touch hits an
// enabled, visible item (the topmost); that item is selected while the finger is on it, and
// a release on it activates it. A cancel releases the item without activating it. Only one
// touch at a time. It cascades colour and opacity.
//
//   Menu* menu = Menu::create();
//   menu->addChild(ImageMenuItem::create("ui/play.png"));

#include <string>

#include "engine/Rc.h"
#include "engine/nodes/Colored.h"
#include "engine/nodes/Layer.h"
#include "engine/widgets/ImageMenuItem.h"

namespace engine {

class Menu : public Layer, public Colored {
public:
    static constexpr int kTouchPriority = -100;

    static Menu* create();

    bool init() override;
    std::string className() const override { return "Menu"; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // The item under the finger, or null.
    ImageMenuItem* pressedItem() const { return m_pressed.get(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    Menu() = default;
    void registerTouch() override;

private:
    ImageMenuItem* itemAt(const Touch& touch) const;
    void letGo();

    bool m_enabled = true;
    bool m_tracking = false;
    Rc<ImageMenuItem> m_pressed;  // while the finger is on it
};

}  // namespace engine
