/*
 * Builds buttons and applies their scene properties. Objects keyed by state go through one helper
 * that checks every entry before it calls a setter, while single values are applied directly.
 * Events are handled item by item, so there a false answer can come with some handlers already
 * added. Names not known here go on to the layer loader.
 */
#include "ButtonLoader.h"

#include <json/value.h>

#include <functional>
#include <map>

#include "engine/EngineLog.h"
#include "engine/scenes/AppliedReading.h"
#include "engine/scenes/LoadedNode.h"
#include "engine/scenes/PropertyValue.h"
#include "engine/widgets/Button.h"

namespace engine {

namespace {

using Event = Button::Event;

// Maps the state keys of the scene file to the button's constants. A key not listed here makes
// perState refuse the whole object, so a new state needs an entry.
const std::map<std::string, int>& stateNames() {
    static const std::map<std::string, int> names = {{"normal", Button::kNormal},
                                                     {"highlighted", Button::kHighlighted},
                                                     {"disabled", Button::kDisabled},
                                                     {"selected", Button::kSelected}};
    return names;
}

const std::map<std::string, Event>& eventNames() {
    static const std::map<std::string, Event> names = {{"touchDown", Event::TouchDown},
                                                       {"touchUpInside", Event::TouchUpInside},
                                                       {"touchUpOutside", Event::TouchUpOutside},
                                                       {"touchCancel", Event::TouchCancel}};
    return names;
}

// Reads {"state": value, ...} whole before anything is set, so a wrong value changes nothing.
template <class T>
bool perState(const PropertyValue& value,
              const std::function<std::optional<T>(const PropertyValue&)>& read,
              const std::function<void(const T&, int)>& set) {
    // Listing the member names needs an object, so other JSON types are turned away first.
    if (!value.json().isObject()) {
        return false;
    }
    // Collects first and sets later: with {"normal": "Play", "pressed": "Go"} the first entry
    // reads well, but "pressed" is no state, so false is returned and the normal title is not
    // touched either.
    std::vector<std::pair<T, int>> readings;
    for (const std::string& stateName : value.json().getMemberNames()) {
        const auto state = stateNames().find(stateName);
        // The name was just taken from this same object, so the member is there to be read.
        const std::optional<T> reading = read(*value.member(stateName));
        if (state == stateNames().end() || !reading) {
            return false;
        }
        readings.emplace_back(*reading, state->second);
    }
    for (const auto& [reading, state] : readings) {
        set(reading, state);
    }
    return true;
}

// Wraps the member reader as a plain function that perState can take; colour below does the same.
std::optional<std::string> text(const PropertyValue& value) {
    return value.text();
}

std::optional<Color3B> colour(const PropertyValue& value) {
    return value.color();
}

// False when an event is unknown: the handlers of the known ones are still added.
bool addEvents(Button& button, const PropertyValue& value) {
    bool allKnown = true;
    for (const PropertyValue& item : value.items()) {
        const std::string eventName = item.member("event")->text().value_or("");
        const auto event = eventNames().find(eventName);
        if (event == eventNames().end()) {
            log(kLogWarning, item.where() + ": unknown button event \"" + eventName + "\"");
            allKnown = false;
            continue;
        }
        // Two separate checks: whether the item gave a handler reading, and whether that reading
        // holds a function. An item failing either adds no target but does not make the answer
        // false.
        const std::optional<ControlHandler> handler = item.controlHandler();
        if (handler && *handler) {
            // The button is registered as its own target. The closure holds its own copy of the
            // handler, since the local one ends with this loop pass, and it drops the event
            // because a ControlHandler takes just the sender.
            button.addTarget(event->second, &button,
                             [fn = *handler](Node* sender, Event) { fn(sender); });
        }
    }
    return allKnown;
}

}  // namespace

ButtonLoader* ButtonLoader::loader() {
    return autoreleased(new ButtonLoader);
}

Node* ButtonLoader::createNode() {
    return Button::create();
}

bool ButtonLoader::applyProperty(Node* node, const std::string& name, const PropertyValue& value) {
    // The cast comes before the names are compared, so a node of the wrong class fails even for a
    // property that the base loader would handle.
    Button& button = loadedNodeAs<Button>(node, "button");
    if (name == "titles") {
        // The type is given explicitly because it cannot be deduced from a lambda passed as a
        // std::function.
        return perState<std::string>(value, text, [&button](const std::string& title, int state) {
            button.setTitleForState(title, state);
        });
    }
    if (name == "titleFontSize") {
        // A size of zero or below counts as unreadable, which refuses the whole object: {"normal":
        // 24, "selected": 0} sets neither size.
        const auto positive = [](const PropertyValue& v) {
            const std::optional<float> size = v.number();
            return size && *size > 0 ? size : std::nullopt;
        };
        return perState<float>(value, positive, [&button](float size, int state) {
            button.setTitleFontSizeForState(size, state);
        });
    }
    if (name == "titleColor") {
        return perState<Color3B>(value, colour, [&button](Color3B c, int state) {
            button.setTitleColorForState(c, state);
        });
    }
    if (name == "backgrounds") {
        // The answer covers the types and state names; a file that cannot be loaded does not turn
        // it to false.
        return perState<std::string>(value, text, [&button](const std::string& file, int state) {
            button.setBackgroundImageForState(file, state);
        });
    }
    if (name == "titleFont") {
        return applied(value.text(), [&button](const std::string& f) { button.setTitleFont(f); });
    }
    if (name == "titleBitmapFont") {
        return applied(value.text(), [&button](const std::string& file) {
            button.setTitleBitmapFontForState(file, Button::kNormal);
        });
    }
    if (name == "preferredSize") {
        return applied(value.size(), [&button](Size s) { button.setPreferredSize(s); });
    }
    if (name == "enabled") {
        return applied(value.boolean(), [&button](bool on) { button.setEnabled(on); });
    }
    if (name == "events") {
        // Unlike the per-state properties, this may return false after part of the list has taken
        // effect.
        return addEvents(button, value);
    }
    return LayerKindLoader::applyProperty(node, name, value);
}

}  // namespace engine
