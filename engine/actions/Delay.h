#pragma once
// Waits its duration; in a sequence it spaces the others.

#include "engine/actions/TimedAction.h"

namespace engine {

class Delay : public TimedAction {
public:
    static Delay* create(float duration);
    Delay* clone() const override;
    Action* reverse() const override { return clone(); }
    void update(float) override {}

protected:
    explicit Delay(float duration) : TimedAction(duration) {}
};

}  // namespace engine
