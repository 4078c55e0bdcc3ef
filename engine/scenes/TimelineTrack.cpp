/*
 * Evaluates one keyframed property at a given time and writes the result to its node. apply() does
 * nothing before the first keyframe; after that valueAt() blends the pair of keyframes around the
 * time, which keyframeAt() finds. No position is remembered between calls, so times may be sampled
 * in any order, but the keyframes must already be sorted by time.
 */
#include "TimelineTrack.h"

#include <cmath>

#include "engine/nodes/Colored.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/SpriteKindLoader.h"

namespace engine {

namespace {

// Float ticks reach a keyframe's time a hair early or late.
constexpr double kTolerance = 1e-6;

// Clamped before the cast, since 256 would otherwise wrap to 0; 127.5 rounds to 128.
std::uint8_t byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value))));
}

}  // namespace

TimelineTrack::TimelineTrack(Node* node, bool isRoot, TrackProperty property,
                             std::vector<TrackKeyframe> keyframes)
    : m_node(node),
      m_held(isRoot ? nullptr : node),
      m_property(property),
      m_keyframes(std::move(keyframes)) {}

void TimelineTrack::apply(double time) const {
    // keyframeAt() answers 0 even for a time before the first keyframe, so this check is what
    // leaves the node untouched until then. It also keeps an empty list from being indexed.
    if (m_keyframes.empty() || time + kTolerance < m_keyframes.front().time) {
        return;
    }
    const std::array<float, 3> v = valueAt(time);
    switch (m_property) {
        case TrackProperty::Position:
            m_node->setPosition({v[0], v[1]});
            break;
        case TrackProperty::Scale:
            m_node->setScale(v[0], v[1]);
            break;
        case TrackProperty::Rotation:
            m_node->setRotation(v[0]);
            break;
        case TrackProperty::Skew:
            m_node->setSkew(v[0], v[1]);
            break;
        case TrackProperty::Opacity:
            Colored::of(*m_node, "an opacity track").setOpacity(byte(v[0]));
            break;
        case TrackProperty::Color:
            Colored::of(*m_node, "a colour track").setColor({byte(v[0]), byte(v[1]), byte(v[2])});
            break;
        case TrackProperty::Visible:
            m_node->setVisible(v[0] != 0);
            break;
        case TrackProperty::Frame:
            // The reader gives frame tracks to sprites only.
            SpriteKindLoader::showPicture(static_cast<Sprite&>(*m_node),
                                          m_keyframes[keyframeAt(time)].frame);
            break;
    }
}

std::size_t TimelineTrack::keyframeAt(double time) const {
    std::size_t last = 0;
    // Among keyframes that share a time the last one wins.
    while (last + 1 < m_keyframes.size() && m_keyframes[last + 1].time <= time + kTolerance) {
        ++last;
    }
    return last;
}

std::array<float, 3> TimelineTrack::valueAt(double time) const {
    const std::size_t last = keyframeAt(time);
    const TrackKeyframe& from = m_keyframes[last];
    if (last + 1 == m_keyframes.size() || m_property == TrackProperty::Visible ||
        m_property == TrackProperty::Frame) {
        return from.value;
    }
    const TrackKeyframe& to = m_keyframes[last + 1];
    // The divisor is above 0: to.time lies beyond time + kTolerance and from.time does not. With
    // 10 at 1 s and 30 at 3 s, time 2 gives 0.5, and an eased 0.5 gives 20.
    const double fraction = (time - from.time) / (to.time - from.time);
    // The tolerance can pick a keyframe up to 1e-6 s early, which makes the fraction slightly
    // negative.
    const float eased = applyEase(to.ease, static_cast<float>(std::fmax(0.0, fraction)), 2);
    std::array<float, 3> result{};
    for (std::size_t i = 0; i < result.size(); ++i) {
        result[i] = from.value[i] + (to.value[i] - from.value[i]) * eased;
    }
    return result;
}

}  // namespace engine
