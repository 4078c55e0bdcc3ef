/*
 * Drives one process-wide audio state through the sound engine. Initialize resets that state,
 * picks a file for each music slot, copies music and effects to the writable folder and preloads
 * the effects. A music request with a tune to play, or a pause, only arms a fade; Update then
 * moves the clock, lowers the volume and, once the fade has run out, restores the volume and
 * starts the next tune or pauses. Effects are found by name and held back until the clock reaches
 * their next allowed time.
 */
#include "KQAudioManager.h"

#include <json/value.h>

#include <array>
#include <map>
#include <optional>

#include "Classes/Audio/KQAudioSettings.h"
#include "Classes/Base/KQDirectory.h"
#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Data/KQJsonFile.h"
#include "engine/FileUtils.h"
#include "engine/SoundEngine.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kSoundTable = "tables/sound.json";
constexpr const char* kSoundFolder = "sound/";

// Update moves a fade through waiting, fading and finished to idle. A default-constructed fade
// waits with start and duration 0, so unless a request replaces it, the first Update after
// Initialize completes it and pauses the music.
enum FadePhase { kWaiting = 0, kFading = 1, kFinished = 2, kIdle = 3 };

struct MusicFadeOut {
    float startTime = 0;
    float duration = 0;
    float startVolume = 0;
    float currentVolume = 0;
    int phase = kWaiting;
    // Empty means pause at the end of the fade instead of starting another tune.
    std::string nextMusic;
};

// The engine plays writableFile; sourceFile keeps the asset name so that FindSoundNameByFileName
// can compare against it.
struct SoundRecord {
    std::string writableFile;
    std::string sourceFile;
    int lastSoundId = -1;
    // Starts below the clock, so the first play is let through.
    float nextAllowedTime = -1;
};

// The music file of each state and the view-configuration name that may replace it.
struct MusicSlot {
    KQBGMState state;
    const char* defaultFile;
    const char* configName;
};
constexpr std::array<MusicSlot, 4> kMusicSlots = {{
    {KQBGM_GAME, "sound/play.mp3", "game"},
    {KQBGM_MAP, "sound/wait.mp3", "map"},
    {KQBGM_EVENTGAME, "sound/event_play.mp3", "eventgame"},
    {KQBGM_EVENTMAP, "sound/event_wait.mp3", "eventmap"},
}};
// Each name matches exactly one entry of kMusicSlots, so no slot is replaced twice.
constexpr std::array<const char*, 4> kConfigOrder = {"map", "game", "eventmap", "eventgame"};

struct AudioState {
    bool initialized = false;
    float clock = 0;
    float musicVolume = 1.0f;
    KQBGMState currentState = KQBGM_NONE;
    std::map<KQBGMState, std::string> musicFiles;
    // Keyed by the file name held in musicFiles, not by state, so two states that use the same
    // file share one entry.
    std::map<std::string, std::string> playedMusicPaths;
    MusicFadeOut fade;
    std::map<std::string, SoundRecord> sounds;
    std::shared_ptr<KQGameConfig> config;
    std::shared_ptr<KQAudioSettings> settings;
    engine::SoundEngine* soundEngine = nullptr;
};

AudioState& State() {
    static AudioState state;
    return state;
}

// The settings outlive the reset because SetSettings may run before Initialize, which resets first
// and then reads the audio version from them.
void ResetState() {
    std::shared_ptr<KQAudioSettings> settings = State().settings;
    State() = AudioState();
    State().settings = std::move(settings);
    for (const MusicSlot& slot : kMusicSlots) {
        State().musicFiles[slot.state] = slot.defaultFile;
    }
}

// Copies a file of the asset tree or archive to a plain path; false, logged, on failure.
bool CopyToWritable(const std::string& source, const std::string& destination) {
    const std::optional<std::string> bytes = engine::FileUtils::shared().readAll(source);
    if (!bytes) {
        QorLog("Load file %s failed.", source.c_str());
        return false;
    }
    KQEngineFile file;
    // The Open test comes first so that nothing is written to a file that did not open; a short
    // write counts as a failure too.
    if (!file.Open(destination.c_str(), "wb") ||
        file.Write(bytes->data(), static_cast<unsigned>(bytes->size())) != bytes->size()) {
        QorLog("Write file %s failed.", destination.c_str());
        return false;
    }
    return true;
}

// The sound table names files below "sound/" of the writable folder: a name that could
// reach outside it is refused.
bool IsSafeSoundFileName(const std::string& name) {
    // "tap.mp3" passes; "/tap.mp3" and "../tap.mp3" do not. Two dots in a row are refused wherever
    // they stand, so "a..b.mp3" is skipped as well.
    return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Runs at each Initialize whatever the recorded audio version, unlike the sounds. The slots must
// have their final files by then, since the paths are recorded under those names.
void CopyMusic() {
    const std::string writable = engine::FileUtils::shared().writablePath();
    for (const MusicSlot& slot : kMusicSlots) {
        const std::string& file = State().musicFiles[slot.state];
        const std::string destination = writable + file;
        CopyToWritable(file, destination);
        State().playedMusicPaths[file] = destination;
    }
}

// The sound table; null when it cannot be read, with the reason logged.
Json::Value ReadSoundTable() {
    static constexpr KQJsonFileReport kReport{
        0, {"Failed to open file ", "\n"}, {"Failed to parse from json file: ", ""}};
    KQZIPFileMgrSource source;
    Json::Value root;
    if (KQReadJsonFile(source, kSoundTable, root, &kReport) != KQJsonFileStatus::kRead) {
        return Json::Value();
    }
    // An object without "objects" gives null here, which the caller's isArray test turns away.
    return root.isObject() ? root["objects"] : Json::Value();
}

// A bad row is logged and skipped without stopping the rest. The engine pointer must already be
// set, as each accepted row is preloaded.
void LoadSounds(int audioVersion, const Json::Value& rows) {
    const std::string writable = engine::FileUtils::shared().writablePath();
    for (const Json::Value& row : rows) {
        if (!row.isObject() || !row["name"].isString() || !row["file"].isString()) {
            QorLog(2, "KQAudioManager, skipped a sound row without name and file");
            continue;
        }
        const std::string file = row["file"].asString();
        if (!IsSafeSoundFileName(file)) {
            QorLog(2, "KQAudioManager, skipped sound %s: bad file name %s",
                   row["name"].asString().c_str(), file.c_str());
            continue;
        }
        const std::string source = kSoundFolder + file;
        const std::string destination = writable + kSoundFolder + file;
        // With 266 recorded and AUDIO_VERSION at 267 each accepted file is copied again; with 267
        // recorded only those missing from the writable folder are.
        if (audioVersion != KQAudioManager::AUDIO_VERSION ||
            !engine::FileUtils::shared().exists(destination)) {
            CopyToWritable(source, destination);
        }
        // A name that occurs twice keeps the record of its last row.
        State().sounds[row["name"].asString()] = {destination, source, -1, -1};
        State().soundEngine->preloadEffect(destination);
    }
}

void ArmFade(float fadeTime, const std::string& nextMusic) {
    MusicFadeOut& fade = State().fade;
    // A request during a running fade starts from the volume reached so far, so the music does not
    // jump back up. Halfway through a fade from 1.0 that is 0.75.
    const float volume = fade.phase == kFading ? fade.currentVolume : State().musicVolume;
    fade.startTime = State().clock;
    fade.duration = fadeTime;
    fade.startVolume = volume;
    fade.currentVolume = volume;
    fade.nextMusic = nextMusic;
    // Set back to waiting even if a fade was running, so the next Update begins the new one and
    // stops the effects.
    fade.phase = kWaiting;
}

}  // namespace

void KQAudioManager::SetSettings(std::shared_ptr<KQAudioSettings> settings) {
    State().settings = std::move(settings);
}

void KQAudioManager::Initialize(std::shared_ptr<KQGameConfig> config) {
    if (State().initialized) {
        QOR_FATAL("Audio manager already initialized");
    }
    // Must come before the assignments below, which it would otherwise wipe out.
    ResetState();
    AudioState& state = State();
    state.initialized = true;
    state.soundEngine = &engine::SoundEngine::shared();
    state.clock = 1000;
    state.config = std::move(config);

    // Without a config, or where it gives an empty name, the slot keeps its default file.
    if (state.config) {
        for (const char* name : kConfigOrder) {
            const std::string file = state.config->GetMusic(name);
            for (const MusicSlot& slot : kMusicSlots) {
                if (!file.empty() && std::string(slot.configName) == name) {
                    state.musicFiles[slot.state] = file;
                }
            }
        }
    }

    // The folder has to exist before CopyMusic and LoadSounds write below it. A failure is logged
    // and start-up goes on.
    const std::string folder = engine::FileUtils::shared().writablePath() + kSoundFolder;
    if (!KQCreateDirectory(folder.c_str())) {
        QorLog("Unable to create sound directory!");
    }
    CopyMusic();

    // Without settings the version counts as 0, which differs from AUDIO_VERSION, so the sounds
    // are copied at each start.
    const int audioVersion = state.settings ? state.settings->GetAudioVersion() : 0;
    const Json::Value rows = ReadSoundTable();
    // Leaves the manager initialized with music but no sounds. The audio version is not recorded,
    // so the next start still compares against the old one.
    if (!rows.isArray()) {
        return;
    }
    LoadSounds(audioVersion, rows);
    // Recorded only after the copying, so a start that breaks off midway is repeated in full next
    // time.
    if (state.settings) {
        state.settings->SetAudioVersion(AUDIO_VERSION);
        QorLog("Setting audio version");
        state.settings->Save();
    }
}

void KQAudioManager::Finalize() {
    if (!State().initialized) {
        QOR_FATAL("Audio manager not initialized");
    }
    // The engine is ended first because the reset drops the pointer to it.
    State().soundEngine->end();
    ResetState();
}

// The phase tests follow one another without returning, so a fade of length 0 goes from waiting to
// idle within a single call.
void KQAudioManager::Update(float dt) {
    AudioState& state = State();
    MusicFadeOut& fade = state.fade;
    state.clock += dt;
    if (fade.phase == kWaiting && state.clock >= fade.startTime) {
        if (state.soundEngine) {
            state.soundEngine->stopAllEffects();
        }
        fade.phase = kFading;
    }
    if (fade.phase == kFading) {
        // Tested before the division below, so a fade of length 0 ends here and is not divided by.
        if (state.clock >= fade.startTime + fade.duration) {
            fade.currentVolume = 0;
            fade.phase = kFinished;
        } else {
            const float t = (state.clock - fade.startTime) / fade.duration;
            // The volume falls slowly at first and faster towards the end: from 0.8, halfway
            // through, it is 0.8 - 0.25 * 0.8 = 0.6.
            fade.currentVolume = fade.startVolume - t * t * fade.startVolume;
        }
    }
    if (state.soundEngine == nullptr) {
        return;
    }
    if (fade.phase == kFading) {
        state.soundEngine->setMusicVolume(fade.currentVolume);
    } else if (fade.phase == kFinished) {
        // Restored before the next tune starts, so that it does not begin at the faded level.
        // After a pause this is the level at which the music resumes.
        state.soundEngine->setMusicVolume(state.musicVolume);
        if (!fade.nextMusic.empty()) {
            state.soundEngine->playMusic(fade.nextMusic, true);
        } else {
            state.soundEngine->pauseMusic();
        }
        fade.phase = kIdle;
    }
}

void KQAudioManager::PlayMusic(KQBGMState state, float fadeTime) {
    // Pausing leaves currentState alone, so asking for the same state after a pause does nothing;
    // ResumeMusic is the call for that.
    if (state == State().currentState) {
        return;
    }
    State().currentState = state;
    const std::string path = GetMusicName(state);
    // A state without a music file, such as KQBGM_NONE, stops the music at once instead of arming
    // a fade.
    if (path.empty()) {
        if (State().soundEngine) {
            State().soundEngine->stopMusic();
        }
        return;
    }
    ArmFade(fadeTime, path);
}

void KQAudioManager::PlayMusic(KQBGMState state) {
    // Arms a fade of length 0, which Update(0) then completes without moving the clock.
    PlayMusic(state, 0);
    Update(0);
}

void KQAudioManager::PauseMusic(float fadeTime) {
    ArmFade(fadeTime, "");
}

void KQAudioManager::PauseMusic() {
    PauseMusic(0);
    Update(0);
}

void KQAudioManager::ResumeMusic() {
    if (State().soundEngine) {
        State().soundEngine->resumeMusic();
    }
}

// Looks up the state's file, then the path recorded for that file. Until CopyMusic has run there
// is no such path and the result is empty.
std::string KQAudioManager::GetMusicName(KQBGMState state) {
    const auto file = State().musicFiles.find(state);
    if (file == State().musicFiles.end()) {
        return "";
    }
    const auto played = State().playedMusicPaths.find(file->second);
    return played == State().playedMusicPaths.end() ? "" : played->second;
}

void KQAudioManager::SetMusicVolume(float volume) {
    State().musicVolume = volume;
    // During a fade the value is only stored: Update sets the engine's volume each frame and
    // applies the stored one when the fade finishes.
    if (State().soundEngine && State().fade.phase != kFading) {
        State().soundEngine->setMusicVolume(volume);
    }
}

float KQAudioManager::GetMusicVolume() {
    // Asks the engine rather than the stored musicVolume, so a fade or a mute can show in the
    // result.
    return State().soundEngine ? State().soundEngine->musicVolume() : 0;
}

void KQAudioManager::SetSoundVolume(float volume) {
    if (State().soundEngine) {
        State().soundEngine->setEffectVolume(volume);
    }
}

float KQAudioManager::GetSoundVolume() {
    return State().soundEngine ? State().soundEngine->effectVolume() : 0;
}

void KQAudioManager::SetMute(bool mute) {
    if (State().soundEngine) {
        // musicVolume stays unchanged while muted, which is how unmuting finds the earlier level.
        State().soundEngine->setMusicVolume(mute ? 0 : State().musicVolume);
    }
}

// Needs non-null settings. Each switch gives full volume or none, replacing a level set earlier.
void KQAudioManager::ApplySetting(const std::shared_ptr<KQAudioSettings>& settings) {
    SetMusicVolume(settings->IsMusicOn() ? 1 : 0);
    SetSoundVolume(settings->IsSoundOn() ? 1 : 0);
}

void KQAudioManager::PlaySoundFile(const char* name, float minInterval) {
    const auto found = State().sounds.find(name);
    if (found == State().sounds.end()) {
        QOR_CONTEXT().print_current_val(name, "szName");
        WarnWithMessage("Sound not preloaded");
        return;
    }
    SoundRecord& sound = found->second;
    // A refused call leaves the time limit as it is. Played at clock 1000 with minInterval 0.5,
    // the sound is refused until 1000.5, however often it is asked for.
    if (State().clock < sound.nextAllowedTime) {
        return;
    }
    sound.nextAllowedTime = State().clock + minInterval;
    // Needs no null test: sounds is filled only after the engine pointer is set, and a reset
    // clears both.
    sound.lastSoundId = State().soundEngine->playEffect(sound.writableFile, false);
}

std::string KQAudioManager::FindSoundNameByFileName(const char* file) {
    for (const auto& [name, sound] : State().sounds) {
        // sourceFile includes the folder, so "sound/tap.mp3" can match where "tap.mp3" cannot.
        if (sound.sourceFile == file) {
            return name;
        }
    }
    return "";
}

void KQAudioManager::ResetForTests() {
    // Dropped first, as ResetState would carry the settings over.
    State().settings.reset();
    ResetState();
}
