#pragma once
// Where the sound keyframes of every timeline go when set (SceneReader::setSoundHook) instead
// of the sound engine.

#include <string>

namespace engine {

class TimelineSoundHook {
public:
    virtual ~TimelineSoundHook() = default;
    virtual void playSoundFile(const std::string& file) = 0;
};

}  // namespace engine
