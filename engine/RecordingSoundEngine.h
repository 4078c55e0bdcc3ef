#pragma once
// The default sound engine: plays nothing, logs every call in order as a SoundRecord and
// keeps what a player would report (volumes, the music and whether it plays or is paused).
//
//   RecordingSoundEngine sound;
//   sound.playEffect("sound/tick.mp3");  // id 1, then 2, 3 ... (also across clearRecords)
//   sound.records();  // {{"playEffect", "sound/tick.mp3", false, 0, 1}}
//
// Ops are the names of the calls: "preloadEffect", "playEffect", "stopEffect",
// "stopAllEffects", "playMusic", "pauseMusic", "resumeMusic", "stopMusic", "setMusicVolume",
// "setEffectVolume", "end". Reading a volume is not recorded.
//
// Volumes start at 1 and are clamped to 0..1; a NaN volume is logged and taken as 0. The
// record holds the volume applied.

#include <string>
#include <vector>

#include "SoundEngine.h"

namespace engine {

// One call: path for preloads and plays, loop for plays, value for volumes, id for the
// effect played or stopped; the rest keep their defaults.
struct SoundRecord {
    std::string op{};
    std::string path{};
    bool loop = false;
    float value = 0.0f;
    int id = 0;

    bool operator==(const SoundRecord&) const = default;
};

enum class MusicState { Stopped, Playing, Paused };

class RecordingSoundEngine : public SoundEngine {
public:
    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;

    // Pause acts only on playing music, resume only on paused music; both are recorded
    // anyway. Stopping (and end) forgets the music.
    void playMusic(const std::string& path, bool loop = true) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;

    void setMusicVolume(float volume) override;
    float musicVolume() const override;
    void setEffectVolume(float volume) override;
    float effectVolume() const override;

    // Stops the music.
    void end() override;

    // The calls so far, oldest first; clearing keeps the state and the id count.
    const std::vector<SoundRecord>& records() const;
    void clearRecords();

    MusicState musicState() const;
    // The music last played, "" when stopped; whether it loops.
    const std::string& musicPath() const;
    bool musicLoops() const;

private:
    float applyVolume(const char* op, float volume);
    void forgetMusic();

    std::vector<SoundRecord> m_records;
    int m_lastEffectId = 0;
    MusicState m_musicState = MusicState::Stopped;
    std::string m_musicPath;
    bool m_musicLoops = false;
    float m_musicVolume = 1.0f;
    float m_effectVolume = 1.0f;
};

}  // namespace engine
