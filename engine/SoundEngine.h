#pragma once
// The engine's sound: short effects played by file path, one background music, and their two
// volumes. The shared engine is replaceable; by default it is a RecordingSoundEngine, which
// plays nothing and logs every call.
//
//   SoundEngine& sound = SoundEngine::shared();
//   sound.preloadEffect(path);
//   int id = sound.playEffect(path);  // > 0
//   sound.playMusic(musicPath);       // loops
//   sound.setMusicVolume(0.5f);       // 0..1
//
// Render thread only.

#include <memory>
#include <string>

namespace engine {

class SoundEngine {
public:
    // The current engine, a fresh RecordingSoundEngine when none is set. setShared replaces it
    // (null: a fresh recorder on the next use); engine::resetForTests() drops it.
    static SoundEngine& shared();
    static void setShared(std::unique_ptr<SoundEngine> engine);
    static void purgeShared();

    SoundEngine() = default;
    virtual ~SoundEngine() = default;
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // Effects: playEffect answers an id > 0 by which the effect is stopped.
    virtual void preloadEffect(const std::string& path) = 0;
    virtual int playEffect(const std::string& path, bool loop = false) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;

    // Music: one at a time; playing another replaces it.
    virtual void playMusic(const std::string& path, bool loop = true) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;

    // Volumes, 0 (silent) to 1 (full).
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;
    virtual void setEffectVolume(float volume) = 0;
    virtual float effectVolume() const = 0;

    // Stops everything at exit.
    virtual void end() = 0;
};

}  // namespace engine
