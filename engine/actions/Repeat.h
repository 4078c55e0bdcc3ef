#pragma once
// Runs an action `times` times (at least once); each round starts it afresh, so a By action
// goes on from where the last round ended. Leftover time goes to the next round. Stepped
// by hand, step(0) then step(x) places it at time x.

#include "engine/Rc.h"
#include "engine/actions/TimedAction.h"

namespace engine {

class Repeat : public TimedAction {
public:
    static Repeat* create(Action* action, unsigned times);
    Repeat* clone() const override;
    Action* reverse() const override;
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Repeat(Action* action, unsigned times);

private:
    Rc<Action> m_action;
    unsigned m_times;
    unsigned m_rounds = 0;
    bool m_roundStarted = false;
};

}  // namespace engine
