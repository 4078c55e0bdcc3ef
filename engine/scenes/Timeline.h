#pragma once
// A timeline as read from a scene file: its name, its duration in seconds, its keyframes that
// fire (callbacks and sounds, in firing order: by time, sounds first on ties, then in file
// order) and its tracks.

#include <string>
#include <vector>

#include "engine/scenes/TimelineTrack.h"

namespace engine {

// The file's root, the read's owner, or the nearest node above a sub-file's root, in the file
// that includes it, that binds members.
enum class TimelineTarget { Root, Owner, Enclosing };

struct TimelineEvent {
    double time = 0;
    bool sound = false;
    // The callback's name, or the sound's file.
    std::string text;
    // A callback's target.
    TimelineTarget target = TimelineTarget::Root;
};

struct Timeline {
    std::string name;
    double duration = 0;
    std::vector<TimelineEvent> events;
    std::vector<TimelineTrack> tracks;
};

}  // namespace engine
