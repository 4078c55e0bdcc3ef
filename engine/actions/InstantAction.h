#pragma once
// An action without duration: its first step does it (update(1)) and ends it.

#include "engine/actions/Action.h"

namespace engine {

class InstantAction : public Action {
public:
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    float duration() const override { return 0; }

protected:
    InstantAction() = default;

private:
    bool m_done = false;
};

}  // namespace engine
