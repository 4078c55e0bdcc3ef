/*
 * Points a row's button at a single handler, so that one dialog function can serve many rows and
 * tell them apart by tag.
 */
#include "Classes/View/Dialogs/KQRowButton.h"

#include <utility>

#include "engine/widgets/Button.h"

void KQTargetRowButton(engine::Button* button, int tag, const engine::Object* key,
                       std::function<void(engine::Node*)> handler, int touchPriority) {
    button->setTag(tag);
    // Clearing comes first, so setting up a button again does not stack handlers.
    button->removeTargets(engine::Button::Event::TouchUpInside);
    if (handler) {
        button->addTarget(engine::Button::Event::TouchUpInside, key,
                          [handler = std::move(handler)](
                              engine::Node* pressed, engine::Button::Event) { handler(pressed); });
    }
    button->setTouchPriority(touchPriority);
}
