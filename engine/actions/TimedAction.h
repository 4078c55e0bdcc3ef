#pragma once
// An action over a duration. Each step adds dt to the elapsed time (double) and calls
// update(min(1, elapsed / duration)); the first step with elapsed >= duration - 1e-6 ends
// it with an exact update(1). So 0.5 s at dt 1/60 ends in step 30.

#include "engine/actions/Action.h"

namespace engine {

class TimedAction : public Action {
public:
    // Timing tolerance: float steps of 1/60 s add up to a hair off whole durations.
    static constexpr double kTolerance = 1e-6;

    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    float duration() const override { return m_duration; }
    double elapsed() const { return m_elapsed; }

protected:
    explicit TimedAction(float duration);

private:
    float m_duration;
    double m_elapsed = 0;
    bool m_done = false;
};

}  // namespace engine
