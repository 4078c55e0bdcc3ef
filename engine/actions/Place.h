#pragma once
// An instant that puts the target at a position.

#include "engine/actions/InstantAction.h"
#include "engine/math/Geometry.h"

namespace engine {

class Place : public InstantAction {
public:
    static Place* create(Point position);
    Place* clone() const override { return create(m_position); }
    void update(float t) override;

protected:
    explicit Place(Point position) : m_position(position) {}

private:
    Point m_position;
};

}  // namespace engine
