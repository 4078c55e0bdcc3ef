#pragma once
// Where the sound keyframes of every scene-file timeline go: the sound named for the file
// in the sound table, at most once in 0.02 seconds, else the file itself as a sound effect.
// The one instance is handed to the scene reader when the node helper's code loads.

#include <string>

#include "engine/scenes/TimelineSoundHook.h"

class KQCustomCCBAnimCallback : public engine::TimelineSoundHook {
public:
    void playSoundFile(const std::string& file) override { PlaySoundFile(file); }

    static void PlaySoundFile(const std::string& file);
    static KQCustomCCBAnimCallback& Instance();
};
