/*
 * Draws a button from looks kept per state and turns touches into events. The looks are sparse: a
 * value missing for a state is taken from the normal state. A setter that changes a flag, a look
 * or the sizing ends in refresh, which picks the title label, shows the current background and
 * then lays both out. The touch methods change the highlight through the same setter and then fire
 * the event to the targets.
 */
#include "Button.h"

#include <algorithm>

#include "engine/EngineFail.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/BitmapFontLabel.h"
#include "engine/text/SystemFontLabel.h"
#include "engine/widgets/WidgetTouch.h"

namespace engine {

namespace {

constexpr int kStates[] = {Button::kNormal, Button::kHighlighted, Button::kDisabled,
                           Button::kSelected};

Size larger(Size a, Size b) {
    return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

}  // namespace

Button* Button::create() {
    return initialised(new Button);
}

bool Button::init() {
    if (!Layer::init()) {
        return false;
    }
    setAnchor({0.5f, 0.5f});
    setAnchoredPositioning(true);
    setCascadesColor(true);
    setCascadesOpacity(true);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // The first refresh creates the title label and sets the size, before any setter has been
    // called.
    refresh();
    return true;
}

// The flags are independent and the order of the tests decides: a selected button reads 8, then 2
// while pressed, and 8 again after the release.
int Button::state() const {
    if (!m_enabled) {
        return kDisabled;
    }
    if (m_highlighted) {
        return kHighlighted;
    }
    return m_selected ? kSelected : kNormal;
}

void Button::setEnabled(bool enabled) {
    m_enabled = enabled;
    refresh();
}

void Button::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    refresh();
}

void Button::setSelected(bool selected) {
    m_selected = selected;
    refresh();
}

const Button::Look* Button::lookFor(int state) const {
    if (std::find(std::begin(kStates), std::end(kStates), state) == std::end(kStates)) {
        fail("Button " + std::to_string(objectId()) + ": state " + std::to_string(state) +
             " is none of 1, 2, 4, 8");
    }
    const auto found = m_looks.find(state);
    return found == m_looks.end() ? nullptr : &found->second;
}

Button::Look& Button::ownLook(int state) {
    // Called only for its check; without it a bad state such as 3 would get an entry in the map
    // below.
    lookFor(state);
    return m_looks[state];
}

// The optional tells a value that was set from one that was not, so a title set to an empty string
// for the highlighted state shows no text there instead of falling back to the normal title.
template <class T>
T Button::lookValue(std::optional<T> Look::*field, int state, T fallback) const {
    const Look* own = lookFor(state);
    if (own && own->*field) {
        return *(own->*field);
    }
    const Look* normal = lookFor(kNormal);
    return normal && normal->*field ? *(normal->*field) : fallback;
}

std::string Button::titleForState(int state) const {
    return lookValue(&Look::title, state, std::string());
}

std::string Button::titleBitmapFontForState(int state) const {
    return lookValue(&Look::titleBitmapFont, state, std::string());
}

Color3B Button::titleColorForState(int state) const {
    return lookValue(&Look::titleColor, state, Color3B{});
}

float Button::titleFontSizeForState(int state) const {
    if (!titleBitmapFontForState(state).empty()) {
        return 0;
    }
    return lookValue(&Look::titleFontSize, state, kDefaultTitleFontSize);
}

// A background has no optional around it, so null counts as not set and the normal state's
// background is used.
NinePatch* Button::backgroundForState(int state) const {
    const Look* own = lookFor(state);
    if (own && own->background) {
        return own->background.get();
    }
    const Look* normal = lookFor(kNormal);
    return normal ? normal->background.get() : nullptr;
}

void Button::setTitleForState(const std::string& title, int state) {
    ownLook(state).title = title;
    refresh();
}

void Button::setTitleFontSizeForState(float size, int state) {
    ownLook(state).titleFontSize = size;
    refresh();
}

bool Button::setTitleBitmapFontForState(const std::string& fontFile, int state) {
    // Tried before the look is touched, so a refused file leaves both the look and the label as
    // they were.
    if (!BitmapFont::read(fontFile)) {
        return false;
    }
    ownLook(state).titleBitmapFont = fontFile;
    refresh();
    return true;
}

void Button::setTitleColorForState(Color3B color, int state) {
    ownLook(state).titleColor = color;
    refresh();
}

void Button::setBackgroundForState(NinePatch* background, int state) {
    Look& look = ownLook(state);
    if (look.background.get() == background) {
        return;
    }
    // Keeps the replaced background alive until the search and the removal below are done.
    Rc<NinePatch> old = std::move(look.background);
    look.background = Rc<NinePatch>(background);
    // One background may serve several states but can be a child only once.
    if (background && background->parent() != this) {
        // Below the title, which is added at 1.
        addChild(background, -1);
    }
    // With one background on states 1 and 2, replacing it for state 2 must leave the child in
    // place for state 1.
    const bool stillUsed = std::any_of(m_looks.begin(), m_looks.end(), [&](const auto& entry) {
        return entry.second.background == old;
    });
    if (old && !stillUsed) {
        old->removeFromParent();
    }
    refresh();
}

bool Button::setBackgroundImageForState(const std::string& file, int state) {
    NinePatch* background = NinePatch::create(file);
    if (!background) {
        return false;
    }
    setBackgroundForState(background, state);
    return true;
}

void Button::setTitleFont(const std::string& font) {
    m_titleFont = font.empty() ? SystemFontLabel::kDefaultFont : font;
    refresh();
}

void Button::setPreferredSize(Size size) {
    m_preferredSize = size;
    refresh();
}

void Button::setFitBackground(bool fit) {
    m_fitBackground = fit;
    refresh();
}

void Button::refresh() {
    // The title goes first, because layout measures the label.
    showTitle();
    NinePatch* shown = backgroundForState(state());
    for (auto& [state, look] : m_looks) {
        if (look.background) {
            // Compared by pointer, so a background shared by several states stays visible when the
            // button moves between them.
            look.background->setVisible(look.background.get() == shown);
        }
    }
    layout();
}

// Keeps the present label when its kind still fits, and for a bitmap font also its file; otherwise
// makes a new one and swaps the child.
void Button::showTitle() {
    const int now = state();
    const std::string text = titleForState(now);
    const std::string bitmapFont = titleBitmapFontForState(now);
    Node* label = nullptr;
    if (!bitmapFont.empty()) {
        auto* bitmap = dynamic_cast<BitmapFontLabel*>(m_title);
        if (bitmap && bitmap->fontFile() == bitmapFont) {
            bitmap->setString(text);
            label = bitmap;
        } else {
            label = BitmapFontLabel::create(text, bitmapFont);  // null when the file went bad
        }
    }
    // Reached when the state has no bitmap font, or when a label could not be made from it.
    if (!label) {
        auto* system = dynamic_cast<SystemFontLabel*>(m_title);
        if (!system) {
            system = SystemFontLabel::create(text, m_titleFont, kDefaultTitleFontSize);
        }
        system->setFont(m_titleFont);
        // With a bitmap font set, titleFontSizeForState returns 0, so the stand-by label takes the
        // default size.
        system->setFontSize(bitmapFont.empty() ? titleFontSizeForState(now)
                                               : kDefaultTitleFontSize);
        system->setString(text);
        label = system;
    }
    // m_title is a plain pointer and the child list keeps the label alive, so it is replaced as
    // soon as the old label is removed.
    if (label != m_title) {
        if (m_title) {
            m_title->removeFromParent();
        }
        m_title = label;
        addChild(label, 1);
    }
    Colored::of(*m_title, "Button title").setColor(titleColorForState(now));
}

// Title 80 x 20 and preferred size 60 x 40: when fitting, the background is 80 x 40. Without
// fitting it stays 60 x 40 while the content size is still 80 x 40, so the title reaches 10 past
// the background on both sides.
void Button::layout() {
    const Size title = m_title->contentSize();
    NinePatch* shown = backgroundForState(state());
    Size background = m_preferredSize;
    if (m_fitBackground) {
        background = larger(title, m_preferredSize);
    } else if (m_preferredSize == Size{} && shown) {
        background = shown->originalSize();
    }
    const Size size = larger(title, background);
    setContentSize(size);
    const Point centre{size.width / 2, size.height / 2};
    for (auto& [state, look] : m_looks) {
        if (look.background) {
            look.background->setPreferredSize(background);
            look.background->setPosition(centre);
        }
    }
    m_title->setPosition(centre);
}

// The key is only compared, never followed. A replaced handler keeps its place in the calling
// order.
void Button::addTarget(Event event, const Object* key, Handler handler) {
    for (Target& target : m_targets) {
        if (target.event == event && target.key == key) {
            target.handler = std::move(handler);
            return;
        }
    }
    m_targets.push_back({event, key, std::move(handler)});
}

void Button::removeTargets(Event event) {
    std::erase_if(m_targets, [event](const Target& target) { return target.event == event; });
}

void Button::fire(Event event) {
    const Rc<Button> alive(this);  // a handler may remove the button
    // Copied first, because a handler may add or remove targets and so change m_targets during the
    // loop. A handler removed by an earlier one still runs for this event.
    std::vector<Handler> handlers;
    for (const Target& target : m_targets) {
        if (target.event == event) {
            handlers.push_back(target.handler);
        }
    }
    for (const Handler& handler : handlers) {
        handler(this, event);
    }
}

void Button::registerTouch() {
    addTouchHandler(touchPriority(), true);
}

bool Button::onTouchBegan(Touch* touch) {
    if (m_tracking || !m_enabled || !isShownUpTree(*this) || !touchHits(*this, *touch)) {
        return false;
    }
    // Refuses further touches until this one ends or is cancelled, or the button exits.
    m_tracking = true;
    setHighlighted(true);
    fire(Event::TouchDown);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    // Sliding off clears the highlight and sliding back restores it, with no event for either.
    setHighlighted(m_enabled && touchHits(*this, *touch));
}

void Button::onTouchEnded(Touch* touch) {
    m_tracking = false;
    // Decided before any handler runs. Tracking and highlight are reset before the event too, so a
    // handler finds the button released.
    const bool inside = m_enabled && touchHits(*this, *touch);
    setHighlighted(false);
    fire(inside ? Event::TouchUpInside : Event::TouchUpOutside);
}

void Button::onTouchCancelled(Touch*) {
    m_tracking = false;
    setHighlighted(false);
    fire(Event::TouchCancel);
}

void Button::onExit() {
    // Leaving in the middle of a press fires no event. If tracking stayed set, the button would
    // refuse each new touch after coming back.
    m_tracking = false;
    if (m_highlighted) {
        setHighlighted(false);
    }
    Layer::onExit();
}

}  // namespace engine
