#pragma once
// One finger on the screen, from its began to its end or cancel. Locations are in design
// units (y up). The touch dispatcher owns the touches that are down; a handler that keeps a
// touch beyond its end retains it.

#include "engine/Object.h"
#include "engine/math/Geometry.h"

namespace engine {

class Node;

class Touch : public Object {
public:
    Touch(int id, Point location);

    int id() const { return m_id; }
    Point location() const { return m_location; }
    // The location before the latest move; the began location until the first move.
    Point previousLocation() const { return m_previousLocation; }
    Point startLocation() const { return m_startLocation; }
    // The location in the node's own coordinates.
    Point locationIn(const Node& node) const;

    // The dispatcher's: the finger moved to the location.
    void moveTo(Point location);

private:
    const int m_id;
    Point m_location;
    Point m_previousLocation;
    const Point m_startLocation;
};

}  // namespace engine
