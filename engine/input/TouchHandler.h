#pragma once
// What receives touches from the TouchDispatcher. touchBegan answers whether the handler
// claims the touch; only a claimer (a holder) hears of its moves, end and cancel.

namespace engine {

class Touch;

class TouchHandler {
public:
    virtual ~TouchHandler() = default;

    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
};

}  // namespace engine
