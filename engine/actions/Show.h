#pragma once
// Show and Hide: instants that set the target's visibility; each reverses to the other.

#include "engine/actions/InstantAction.h"

namespace engine {

class Show : public InstantAction {
public:
    static Show* create();
    Show* clone() const override { return create(); }
    Action* reverse() const override;
    void update(float t) override;

protected:
    Show() = default;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }
    Action* reverse() const override { return Show::create(); }
    void update(float t) override;

protected:
    Hide() = default;
};

}  // namespace engine
