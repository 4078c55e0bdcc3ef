#pragma once
// One animated property of one node in a timeline: keyframes in time order, each with its
// value and the ease of the segment that ends at it. Position, scale, rotation, skew,
// opacity and colour interpolate (opacity and colour rounded to bytes); visible and a
// sprite's frame (a frame name, else an image file) step.
// Before the first keyframe the property keeps its value, after the last it holds.

#include <array>
#include <string>
#include <vector>

#include "engine/Rc.h"
#include "engine/actions/Ease.h"
#include "engine/nodes/Node.h"

namespace engine {

enum class TrackProperty { Position, Scale, Rotation, Skew, Opacity, Color, Visible, Frame };

struct TrackKeyframe {
    double time = 0;
    // As many numbers as the property has (x, y; r, g, b; one; visible 0 or 1).
    std::array<float, 3> value{};
    Ease ease = Ease::Linear;
    // The picture a frame track shows from this keyframe on.
    std::string frame;
};

class TimelineTrack {
public:
    // The node is retained unless it is the timeline's root (the root holds the timelines).
    TimelineTrack(Node* node, bool isRoot, TrackProperty property,
                  std::vector<TrackKeyframe> keyframes);

    Node* node() const { return m_node; }
    // Sets the property to its value at the time (seconds from the timeline's start).
    void apply(double time) const;

private:
    // The last keyframe at or before the time.
    std::size_t keyframeAt(double time) const;
    std::array<float, 3> valueAt(double time) const;

    Node* m_node;
    Rc<Node> m_held;
    TrackProperty m_property;
    std::vector<TrackKeyframe> m_keyframes;
};

}  // namespace engine
