#pragma once
// ProgressFromTo: a ProgressNode's percentage from one value to another (fatal on a target
// of another kind). Reverses to the way back.

#include "engine/actions/TimedAction.h"

namespace engine {

class ProgressFromTo : public TimedAction {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    ProgressFromTo* clone() const override;
    Action* reverse() const override;
    void start(Node* target) override;
    void update(float t) override;

protected:
    ProgressFromTo(float duration, float from, float to)
        : TimedAction(duration), m_from(from), m_to(to) {}

private:
    float m_from;
    float m_to;
};

}  // namespace engine
