/*
 * Turns one finger into presses of menu items. A touch that lands on an item opens a tracking
 * session; while it lasts, moves hand the selected state from item to item, and the end, a cancel
 * or leaving the scene closes it through letGo. itemAt does the hit test for all of these steps.
 */
#include "Menu.h"

#include <algorithm>

#include "engine/widgets/WidgetTouch.h"

namespace engine {

Menu* Menu::create() {
    return initialised(new Menu);
}

bool Menu::init() {
    if (!Layer::init()) {
        return false;
    }
    setCascadesColor(true);
    setCascadesOpacity(true);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

void Menu::registerTouch() {
    addTouchHandler(touchPriority(), true);
}

ImageMenuItem* Menu::itemAt(const Touch& touch) const {
    const auto& items = children();
    // Backwards, so that the child last in the list wins where items overlap.
    for (auto child = items.rbegin(); child != items.rend(); ++child) {
        auto* item = dynamic_cast<ImageMenuItem*>(*child);
        if (item && item->isVisible() && item->isEnabled() && touchHits(*item, touch)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (m_tracking || !m_enabled || !isShownUpTree(*this)) {
        return false;
    }
    ImageMenuItem* item = itemAt(*touch);
    if (!item) {
        return false;
    }
    m_tracking = true;
    m_pressed = Rc<ImageMenuItem>(item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    // The finger may slide off the items, which gives null, and come back on another; tracking
    // goes on meanwhile.
    ImageMenuItem* item = itemAt(*touch);
    if (item == m_pressed.get()) {
        return;
    }
    if (m_pressed) {
        m_pressed->unselected();
    }
    m_pressed = Rc<ImageMenuItem>(item);
    if (item) {
        item->selected();
    }
}

void Menu::onTouchEnded(Touch* touch) {
    const Rc<Menu> alive(this);  // the item's callback may remove the menu
    Rc<ImageMenuItem> item = m_pressed;
    // Let go before activate(), so that the callback finds the menu ready for a new touch; the
    // copy in item keeps the item alive.
    letGo();
    if (item && itemAt(*touch) == item.get()) {
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*) {
    letGo();
}

void Menu::onExit() {
    letGo();
    Layer::onExit();
}

void Menu::letGo() {
    m_tracking = false;
    if (m_pressed) {
        m_pressed->unselected();
        m_pressed = nullptr;
    }
}

}  // namespace engine
