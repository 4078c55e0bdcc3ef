#pragma once
// A timeline as read from a scene file: its name, its duration in seconds, its keyframes that
// fire (callbacks and sounds, in firing order: by time, sounds first on ties, then in file
// order) and its tracks.

#include <string>
#include <vector>

#include "engine/scenes/TimelineTrack.h"

namespace engine {

struct TimelineEvent {
    double time = 0;
    bool sound = false;
    // The callback's name, or the sound's file.
    std::string text;
    // A callback's target: the file's owner, else its root.
    bool targetsOwner = false;
};

struct Timeline {
    std::string name;
    double duration = 0;
    std::vector<TimelineEvent> events;
    std::vector<TimelineTrack> tracks;
};

}  // namespace engine
