#pragma once
// Background music by game state, switched with a fade-out, and short sound effects by name,
// each with a minimum interval before it may play again. At start-up the music files and the
// sounds of "tables/sound.json" are copied into the writable "sound/" folder, from which the
// sound engine plays them. Times are seconds of the manager's own audio clock, which only
// Update advances. Render thread only.

#include <memory>
#include <string>

class KQAudioSettings;
class KQGameConfig;

enum KQBGMState {
    KQBGM_NONE = 0,
    KQBGM_GAME = 1,       // playing a level
    KQBGM_MAP = 2,        // world map
    KQBGM_EVENTGAME = 3,  // playing an event level
    KQBGM_EVENTMAP = 4,   // event map
};

class KQAudioManager {
public:
    // The game version whose sound table the writable folder holds once Initialize ran.
    static constexpr int AUDIO_VERSION = 267;

    // The settings whose audio version Initialize reads and records; kept by the manager.
    static void SetSettings(std::shared_ptr<KQAudioSettings> settings);

    // Once; a second call is fatal. Copies music and sounds and preloads the sounds.
    static void Initialize(std::shared_ptr<KQGameConfig> config);
    // Ends the sound engine; fatal without Initialize. Afterwards Initialize may run again.
    static void Finalize();
    // Advances the audio clock and the pending music change; once per frame.
    static void Update(float dt);

    // Music: fade the current tune out over fadeTime, then play the state's tune (or pause).
    // The forms without a fade time change at once.
    static void PlayMusic(KQBGMState state, float fadeTime);
    static void PlayMusic(KQBGMState state);
    static void PauseMusic(float fadeTime);
    static void PauseMusic();
    static void ResumeMusic();
    // The writable path of the state's music file; empty for a state outside 1 to 4.
    static std::string GetMusicName(KQBGMState state);

    // Volumes, 0 to 1. The music volume is the one a fade returns to.
    static void SetMusicVolume(float volume);
    static float GetMusicVolume();
    static void SetSoundVolume(float volume);
    static float GetSoundVolume();
    // Silences the music (not the effects); nothing before Initialize.
    static void SetMute(bool mute);
    static void ApplySetting(const std::shared_ptr<KQAudioSettings>& settings);

    // Plays the named sound unless it played less than its last minInterval ago.
    static void PlaySoundFile(const char* name, float minInterval);
    // The name of the first sound (in name order) whose source file is the given one.
    static std::string FindSoundNameByFileName(const char* file);

    // Forgets everything, the settings and the initialisation included, without ending the
    // sound engine (tests).
    static void ResetForTests();
};
