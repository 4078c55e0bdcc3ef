#pragma once
// A push button: a title (a child label) over a NinePatch background, both per state.
//
//   Button* ok = Button::create();
//   ok->setTitleForState("OK", Button::kNormal);
//   ok->setBackgroundImageForState("ui/button.png", Button::kNormal);
//   ok->addTarget(Button::Event::TouchUpInside, dialog, [](Node* sender, Button::Event) { ... });
//
// States: 1 normal, 2 highlighted (while a finger is on it), 4 disabled, 8 selected; the
// current one is disabled when not enabled, else highlighted, else selected, else normal.
// A look not set for a state is the normal state's. The title is a SystemFontLabel in the
// title font (default "Arial") at the state's title font size (default 12), or a
// BitmapFontLabel when the state has a title bitmap font (its title font size then reads 0),
// in the state's title colour (default white). Only the state's background is shown.
//
// Size: with fitBackground (the default) the background is the larger of the title's size
// and the preferred size in each direction; without, the preferred size, else the
// background's original size. The content size is the larger of title and background; both
// are centred in it.
//
// Touches at priority -100 (setTouchPriority changes it), swallowing: claimed only while
// enabled, shown up the tree and hit; TouchDown then, TouchUpInside or TouchUpOutside at the
// release (inside only while still enabled), TouchCancel at a cancel. One touch at a time.
// Handlers run in the order added; none is retained. It cascades colour and opacity.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Rc.h"
#include "engine/math/Color.h"
#include "engine/nodes/Colored.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/NinePatch.h"

namespace engine {

class Button : public Layer, public Colored {
public:
    static constexpr int kNormal = 1;
    static constexpr int kHighlighted = 2;
    static constexpr int kDisabled = 4;
    static constexpr int kSelected = 8;
    static constexpr int kTouchPriority = -100;
    static constexpr float kDefaultTitleFontSize = 12;

    enum class Event { TouchDown, TouchUpInside, TouchUpOutside, TouchCancel };
    using Handler = std::function<void(Node* sender, Event event)>;

    static Button* create();

    bool init() override;
    std::string className() const override { return "Button"; }

    int state() const;
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // Per state (a state other than 1, 2, 4, 8 is misuse).
    std::string titleForState(int state) const;
    void setTitleForState(const std::string& title, int state);
    float titleFontSizeForState(int state) const;
    void setTitleFontSizeForState(float size, int state);
    std::string titleBitmapFontForState(int state) const;
    // False (logged) when the font file is refused; the state keeps its font.
    bool setTitleBitmapFontForState(const std::string& fontFile, int state);
    Color3B titleColorForState(int state) const;
    void setTitleColorForState(Color3B color, int state);
    NinePatch* backgroundForState(int state) const;
    // Retained, as a child; null takes the state's own background away.
    void setBackgroundForState(NinePatch* background, int state);
    // False when the image cannot be had (logged); the state keeps its background.
    bool setBackgroundImageForState(const std::string& file, int state);

    const std::string& titleFont() const { return m_titleFont; }
    void setTitleFont(const std::string& font);
    // The label showing the title now.
    Node* titleLabel() const { return m_title; }

    Size preferredSize() const { return m_preferredSize; }
    void setPreferredSize(Size size);
    bool fitsBackground() const { return m_fitBackground; }
    void setFitBackground(bool fit);

    // A handler given again for the same event and key replaces the first.
    void addTarget(Event event, const Object* key, Handler handler);
    void removeTargets(Event event);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    Button() = default;
    void registerTouch() override;

private:
    struct Look {
        std::optional<std::string> title;
        std::optional<float> titleFontSize;
        std::optional<std::string> titleBitmapFont;
        std::optional<Color3B> titleColor;
        Rc<NinePatch> background;
    };
    struct Target {
        Event event;
        const Object* key;
        Handler handler;
    };

    // The state's own look (null when it has none); fatal for a state that is none.
    const Look* lookFor(int state) const;
    // The state's own value of the field, else the normal state's, else the fallback.
    template <class T>
    T lookValue(std::optional<T> Look::*field, int state, T fallback) const;
    Look& ownLook(int state);
    void refresh();
    void showTitle();
    void layout();
    void fire(Event event);

    std::map<int, Look> m_looks;
    std::string m_titleFont = "Arial";
    Node* m_title = nullptr;  // a child
    Size m_preferredSize;
    bool m_fitBackground = true;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_selected = false;
    bool m_tracking = false;
    std::vector<Target> m_targets;
};

}  // namespace engine
