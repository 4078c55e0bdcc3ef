#pragma once
// A timed action run along an easing curve: the inner action's update gets the eased t.

#include "engine/Rc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/TimedAction.h"

namespace engine {

class Eased : public TimedAction {
public:
    // The action must be timed (fatal otherwise); rate is the power of In, Out and InOut.
    static Eased* create(Action* action, Ease ease, float rate = 2);
    Eased* clone() const override;
    // The inner action reversed along the mirrored curve; null when it does not reverse.
    Action* reverse() const override;
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Eased(Action* action, Ease ease, float rate);

private:
    Rc<Action> m_action;
    Ease m_ease;
    float m_rate;
};

}  // namespace engine
