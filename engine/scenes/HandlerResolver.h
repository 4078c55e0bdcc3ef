#pragma once
// What a handler's target ("root" or "owner") implements to answer, by name, the handler of a
// menu item, of a control event or of a timeline callback keyframe. An empty answer leaves no
// handler. A timeline callback may name a receiver other than the target; the run of the
// timeline retains it until the run ends.

#include <functional>
#include <string>

#include "engine/Rc.h"

namespace engine {

class Node;
class Object;

using MenuHandler = std::function<void(Node* sender)>;
using ControlHandler = std::function<void(Node* sender)>;

struct TimelineCallback {
    Rc<Object> receiver;
    std::function<void(Node* sender)> fn;
};

class HandlerResolver {
public:
    virtual ~HandlerResolver() = default;
    virtual MenuHandler resolveMenuHandler(Object* target, const std::string& name) = 0;
    virtual ControlHandler resolveControlHandler(Object* target, const std::string& name) = 0;
    virtual TimelineCallback resolveTimelineCallback(Object* target, const std::string& name) = 0;
};

}  // namespace engine
