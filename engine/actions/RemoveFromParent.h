#pragma once
// An instant that takes the target off its parent, with cleanup (its actions and schedules
// go, this one's sequence included) or without.

#include "engine/actions/InstantAction.h"

namespace engine {

class RemoveFromParent : public InstantAction {
public:
    static RemoveFromParent* create(bool cleanup = true);
    RemoveFromParent* clone() const override { return create(m_cleanup); }
    void update(float t) override;

protected:
    explicit RemoveFromParent(bool cleanup) : m_cleanup(cleanup) {}

private:
    bool m_cleanup;
};

}  // namespace engine
