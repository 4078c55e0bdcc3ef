#pragma once
// Runs its actions one after another; it lasts their total. Time left over when one ends
// goes to the next within the same step, and an instant fires in the step that reaches its
// start. The sequence retains its actions.

#include <vector>

#include "engine/Rc.h"
#include "engine/actions/TimedAction.h"

namespace engine {

class Sequence : public TimedAction {
public:
    static Sequence* create(const std::vector<Action*>& actions);
    Sequence* clone() const override;
    // The actions reversed, last first; null when one of them does not reverse.
    Action* reverse() const override;
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Sequence(std::vector<Rc<Action>> actions, float duration);

private:
    std::vector<Rc<Action>> m_actions;
    std::vector<double> m_starts;
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

}  // namespace engine
