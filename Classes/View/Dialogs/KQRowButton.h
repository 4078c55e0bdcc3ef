#pragma once
// The control buttons of the friends' list rows: a row's button tagged with the row, its
// touch-up-inside handlers replaced by the dialog's (at the dialog's key) or removed, at the
// touch priority of the rows. Render thread only.

#include <functional>

namespace engine {
class Button;
class Node;
class Object;
}  // namespace engine

// The button tagged and given the handler alone; an empty handler only removes the others.
void KQTargetRowButton(engine::Button* button, int tag, const engine::Object* key,
                       std::function<void(engine::Node*)> handler, int touchPriority);
