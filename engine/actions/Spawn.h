#pragma once
// Runs its actions side by side; it lasts as long as the longest. Retains its actions.

#include <vector>

#include "engine/Rc.h"
#include "engine/actions/TimedAction.h"

namespace engine {

class Spawn : public TimedAction {
public:
    static Spawn* create(const std::vector<Action*>& actions);
    Spawn* clone() const override;
    // Each action reversed; null when one of them does not reverse.
    Action* reverse() const override;
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Spawn(std::vector<Rc<Action>> actions, float duration);

private:
    std::vector<Rc<Action>> m_actions;
    std::vector<bool> m_finished;
};

}  // namespace engine
