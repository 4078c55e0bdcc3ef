/*
 * Tests the static KQAudioManager against a sound engine that records its calls, settings held in
 * memory and a package with a small sound table. Most tests call Started, act on the manager, step
 * time with Update and then compare the recorded operations. No real time passes: fades and sound
 * intervals advance by the seconds given to Update. The manager is process-wide, so the fixture
 * finalizes it after each test that initialized it through the fixture.
 */
#include "Classes/Audio/KQAudioManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Audio/KQAudioSettings.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "engine/RecordingSoundEngine.h"
#include "engine/SoundEngine.h"
#include "support/Data/DataPackageFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using engine::RecordingSoundEngine;
using engine::SoundRecord;
using testing_support::LogCapture;

// The fields are public so that a test can set what the manager reads and check what it wrote;
// saves counts the calls of Save.
class FakeSettings : public KQAudioSettings {
public:
    bool IsMusicOn() const override { return music; }
    bool IsSoundOn() const override { return sound; }
    int GetAudioVersion() const override { return audioVersion; }
    void SetAudioVersion(int version) override { audioVersion = version; }
    void Save() override { ++saves; }

    bool music = true;
    bool sound = true;
    int audioVersion = 0;
    int saves = 0;
};

// Two usable entries and three whose file names must be refused: a parent folder, an absolute path
// and a backslash. The doubled backslash is JSON's escape, so the parsed name is a\b.mp3.
constexpr const char* kSoundTable = R"({"objects": [
    {"name": "click", "file": "click.mp3"},
    {"name": "swap", "file": "swap.mp3"},
    {"name": "escape", "file": "../escape.mp3"},
    {"name": "absolute", "file": "/tmp/abs.mp3"},
    {"name": "backslash", "file": "a\\b.mp3"}
]})";

// Installs the recorder, the settings and the files before each test but leaves Initialize to the
// test, so that it can first change the version, the package or the files.
class KQAudioManagerTest : public testing_support::DataPackageFixture {
protected:
    void SetUp() override {
        DataPackageFixture::SetUp();
        auto recorder = std::make_unique<RecordingSoundEngine>();
        // Taken before the move below: the shared engine then owns the recorder, and this pointer
        // only observes it.
        m_sound = recorder.get();
        engine::SoundEngine::setShared(std::move(recorder));
        m_settings = std::make_shared<FakeSettings>();
        // Must come before Initialize, which reads the stored audio version and saves the new one
        // through these settings.
        KQAudioManager::SetSettings(m_settings);
        for (const char* music :
             {"sound/play.mp3", "sound/wait.mp3", "sound/event_play.mp3", "sound/event_wait.mp3"}) {
            // Each music file holds its own name, so a test can tell which source a copy came
            // from.
            asset(std::string("origin/") + music, std::string("music of ") + music);
        }
        asset("origin/sound/click.mp3", "click");
        asset("origin/sound/swap.mp3", "swap");
        installPackage({{"tables/sound.json", kSoundTable}});
    }

    void TearDown() override {
        // Finalize without a prior Initialize is fatal, so tests that never initialized must skip
        // it.
        if (m_initialized) {
            KQAudioManager::Finalize();
        }
        DataPackageFixture::TearDown();
    }

    // The default argument is evaluated at each call, so each test gets a fresh configuration.
    void Initialize(std::shared_ptr<KQGameConfig> config = std::make_shared<KQGameConfig>()) {
        KQAudioManager::Initialize(std::move(config));
        m_initialized = true;
    }

    // Initialized, with the start-up update done and the records cleared.
    void Started() {
        Initialize();
        // The first update stops the effects, sets the volume and pauses the music even when no
        // time passes. Taking it here keeps those records out of the tests' counts.
        KQAudioManager::Update(0);
        m_sound->clearRecords();
    }

    // Copies the matching records in the order they were made, so the result stays valid after
    // clearRecords.
    std::vector<SoundRecord> Ops(const std::string& op) const {
        std::vector<SoundRecord> found;
        for (const SoundRecord& record : m_sound->records()) {
            if (record.op == op) {
                found.push_back(record);
            }
        }
        return found;
    }

    // Not owned; the shared sound engine holds the object.
    RecordingSoundEngine* m_sound = nullptr;
    std::shared_ptr<FakeSettings> m_settings;
    bool m_initialized = false;
};

// The stored version starts at 0, which differs from AUDIO_VERSION, so sounds and music are copied
// and the new version is saved once.
TEST_F(KQAudioManagerTest, InitializeCopiesMusicAndSoundsAndRecordsTheAudioVersion) {
    LogCapture capture;
    Initialize();
    EXPECT_EQ(m_dir.read("writable/sound/play.mp3"), "music of sound/play.mp3");
    EXPECT_EQ(m_dir.read("writable/sound/event_wait.mp3"), "music of sound/event_wait.mp3");
    EXPECT_EQ(m_dir.read("writable/sound/click.mp3"), "click");
    EXPECT_EQ(KQAudioManager::GetMusicName(KQBGM_MAP), writable("sound/wait.mp3"));
    // 5 is not a known music state, and the answer is an empty name, not a failure.
    EXPECT_EQ(KQAudioManager::GetMusicName(static_cast<KQBGMState>(5)), "");
    // Of the five table entries only the two accepted ones are preloaded, in table order.
    EXPECT_EQ(Ops("preloadEffect"),
              (std::vector<SoundRecord>{{"preloadEffect", writable("sound/click.mp3")},
                                        {"preloadEffect", writable("sound/swap.mp3")}}));
    EXPECT_EQ(m_settings->audioVersion, KQAudioManager::AUDIO_VERSION);
    EXPECT_EQ(m_settings->saves, 1);
    EXPECT_TRUE(capture.contains("Setting audio version"));
}

// A refused entry is logged and left out while the others load: swap can still be found by its
// path, but escape cannot.
TEST_F(KQAudioManagerTest, SoundFileNamesThatLeaveTheSoundFolderAreSkipped) {
    LogCapture capture;
    Initialize();
    EXPECT_TRUE(capture.contains("skipped sound escape: bad file name ../escape.mp3", 2));
    EXPECT_TRUE(capture.contains("skipped sound absolute", 2));
    EXPECT_TRUE(capture.contains("skipped sound backslash", 2));
    EXPECT_EQ(KQAudioManager::FindSoundNameByFileName("sound/../escape.mp3"), "");
    EXPECT_EQ(KQAudioManager::FindSoundNameByFileName("sound/swap.mp3"), "swap");
    EXPECT_EQ(KQAudioManager::FindSoundNameByFileName("sound/none.mp3"), "");
}

// With a matching version, a sound already in the writable folder is kept (click) and a missing
// one is copied (swap). Music is overwritten whatever the version.
TEST_F(KQAudioManagerTest, ACurrentAudioVersionKeepsPresentSoundsButCopiesMusicAgain) {
    m_settings->audioVersion = KQAudioManager::AUDIO_VERSION;
    m_dir.write("writable/sound/click.mp3", "kept click");
    m_dir.write("writable/sound/play.mp3", "old music");
    Initialize();
    EXPECT_EQ(m_dir.read("writable/sound/click.mp3"), "kept click");
    EXPECT_EQ(m_dir.read("writable/sound/swap.mp3"), "swap");
    EXPECT_EQ(m_dir.read("writable/sound/play.mp3"), "music of sound/play.mp3");
}

// The configured map tune replaces the default path, while the game state still answers
// sound/play.mp3.
TEST_F(KQAudioManagerTest, TheViewConfigurationNamesOtherMusic) {
    asset("origin/sound/custom_map.mp3", "custom");
    auto config = std::make_shared<KQGameConfig>();
    Json::Value root;
    root["music"]["map"] = "sound/custom_map.mp3";
    root["music"]["game"] = "";
    config->Parse(root);
    Initialize(config);
    EXPECT_EQ(KQAudioManager::GetMusicName(KQBGM_MAP), writable("sound/custom_map.mp3"));
    EXPECT_EQ(KQAudioManager::GetMusicName(KQBGM_GAME), writable("sound/play.mp3"));
}

TEST_F(KQAudioManagerTest, WithoutTheSoundTableNothingIsPreloadedOrRecorded) {
    LogCapture capture;
    // Replaces the package from SetUp, so tables/sound.json can no longer be opened.
    installPackage({{"tables/other.json", "{}"}});
    Initialize();
    EXPECT_TRUE(capture.contains("Failed to open file tables/sound.json\n"));
    EXPECT_TRUE(Ops("preloadEffect").empty());
    // The audio version must not be recorded when the sounds were not handled.
    EXPECT_EQ(m_settings->saves, 0);
}

// The comparison covers all records, so both the order and the absence of other calls are checked.
TEST_F(KQAudioManagerTest, TheFirstUpdateStopsEffectsAndPausesTheMusic) {
    Initialize();
    m_sound->clearRecords();
    KQAudioManager::Update(1.0f / 60);
    EXPECT_EQ(m_sound->records(),
              (std::vector<SoundRecord>{
                  {"stopAllEffects"}, {"setMusicVolume", "", false, 1.0f}, {"pauseMusic"}}));
}

// The old tune's volume follows 1 - t * t: 0.9375, 0.75 and 0.4375 at t = 0.25, 0.5 and 0.75. At t
// = 1 the fade ends, the volume returns to 1 and the new tune starts.
TEST_F(KQAudioManagerTest, PlayMusicFadesAlongOneMinusTSquaredThenPlaysTheNewTune) {
    Started();
    KQAudioManager::PlayMusic(KQBGM_GAME, 1.0f);
    // Steps of 0.25 are exact in binary, so the fourth one reaches 1.0 without rounding.
    for (int step = 0; step < 4; ++step) {
        KQAudioManager::Update(0.25f);
    }
    const std::vector<SoundRecord> volumes = Ops("setMusicVolume");
    ASSERT_EQ(volumes.size(), 4u);
    EXPECT_NEAR(volumes[0].value, 1 - 0.0625f, 1e-4);
    EXPECT_NEAR(volumes[1].value, 1 - 0.25f, 1e-4);
    EXPECT_NEAR(volumes[2].value, 1 - 0.5625f, 1e-4);
    EXPECT_FLOAT_EQ(volumes[3].value, 1.0f);  // back to the music volume for the new tune
    EXPECT_EQ(Ops("playMusic"),
              (std::vector<SoundRecord>{{"playMusic", writable("sound/play.mp3"), true}}));

    m_sound->clearRecords();
    // Asking for the tune that is already playing does nothing, so it does not restart.
    KQAudioManager::PlayMusic(KQBGM_GAME);
    EXPECT_TRUE(m_sound->records().empty());
}

// The second fade starts its own clock but scales from the volume reached: halfway it gives 0.75 *
// (1 - 0.25) = 0.5625. Starting from full volume would make the sound jump up.
TEST_F(KQAudioManagerTest, ASecondChangeDuringAFadeStartsFromTheVolumeReached) {
    Started();
    KQAudioManager::PlayMusic(KQBGM_GAME, 1.0f);
    KQAudioManager::Update(0.5f);  // volume 0.75
    KQAudioManager::PlayMusic(KQBGM_MAP, 1.0f);
    m_sound->clearRecords();
    KQAudioManager::Update(0.5f);
    const std::vector<SoundRecord> volumes = Ops("setMusicVolume");
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_NEAR(volumes[0].value, 0.75f - 0.25f * 0.75f, 1e-4);
    KQAudioManager::Update(0.5f);
    // The first target, the game tune, is dropped; the last one asked for plays.
    EXPECT_EQ(m_sound->musicPath(), writable("sound/wait.mp3"));
}

// Without a fade time the change reaches the engine inside the call, so no Update is needed before
// the checks.
TEST_F(KQAudioManagerTest, ImmediateFormsChangeAtOnce) {
    Started();
    KQAudioManager::PlayMusic(KQBGM_EVENTMAP);
    EXPECT_EQ(m_sound->musicPath(), writable("sound/event_wait.mp3"));
    KQAudioManager::PauseMusic();
    EXPECT_EQ(m_sound->musicState(), engine::MusicState::Paused);
    KQAudioManager::ResumeMusic();
    EXPECT_EQ(m_sound->musicState(), engine::MusicState::Playing);
}

// The first click plays at 0. The second, 0.05 later, is too early; the third comes 0.11 after the
// first and plays. It is only 0.06 after the refused one, so a refusal does not restart the wait.
TEST_F(KQAudioManagerTest, SoundsWaitTheirMinimumInterval) {
    Started();
    KQAudioManager::PlaySoundFile("click", 0.1f);
    KQAudioManager::Update(0.05f);
    KQAudioManager::PlaySoundFile("click", 0.1f);
    KQAudioManager::Update(0.06f);
    KQAudioManager::PlaySoundFile("click", 0.1f);
    EXPECT_EQ(Ops("playEffect").size(), 2u);

    m_sound->clearRecords();
    // With an interval of 0, the same sound may play twice with no update in between.
    KQAudioManager::PlaySoundFile("swap", 0);
    KQAudioManager::PlaySoundFile("swap", 0);
    EXPECT_EQ(Ops("playEffect").size(), 2u);
    EXPECT_EQ(Ops("playEffect")[0].path, writable("sound/swap.mp3"));
}

// The unknown name is reported both on the error stream and in the log, and no effect reaches the
// engine.
TEST_F(KQAudioManagerTest, AnUnknownSoundIsAWarningNotAPlay) {
    Started();
    LogCapture capture;
    ::testing::internal::CaptureStderr();
    KQAudioManager::PlaySoundFile("nope", 0);
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("Assertion failed: szName:nope\nWarning: Sound not preloaded\n"),
              std::string::npos);
    EXPECT_TRUE(capture.contains("Sound not preloaded", 1));
    EXPECT_TRUE(Ops("playEffect").empty());
}

// Muting brings the music volume to 0 and unmuting restores the 0.5 set before it. Turning music
// off in the settings takes effect through ApplySetting and leaves the sound volume at 1.
TEST_F(KQAudioManagerTest, VolumesMuteAndSettings) {
    Started();
    KQAudioManager::SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(KQAudioManager::GetMusicVolume(), 0.5f);
    KQAudioManager::SetMute(true);
    EXPECT_FLOAT_EQ(KQAudioManager::GetMusicVolume(), 0);
    EXPECT_FLOAT_EQ(KQAudioManager::GetSoundVolume(), 1);
    KQAudioManager::SetMute(false);
    EXPECT_FLOAT_EQ(KQAudioManager::GetMusicVolume(), 0.5f);

    m_settings->music = false;
    KQAudioManager::ApplySetting(m_settings);
    EXPECT_FLOAT_EQ(KQAudioManager::GetMusicVolume(), 0);
    EXPECT_FLOAT_EQ(KQAudioManager::GetSoundVolume(), 1);

    // During a fade the new volume waits for the fade's end.
    KQAudioManager::PlayMusic(KQBGM_GAME, 1.0f);
    KQAudioManager::Update(0.25f);
    KQAudioManager::SetMusicVolume(0.8f);
    EXPECT_LT(KQAudioManager::GetMusicVolume(), 0.8f);
    // The fade has now run 1.25 seconds, past its length of 1, so the waiting 0.8 applies.
    KQAudioManager::Update(1.0f);
    EXPECT_FLOAT_EQ(KQAudioManager::GetMusicVolume(), 0.8f);
}

// Calls the manager directly, so m_initialized stays false and TearDown does not finalize.
TEST_F(KQAudioManagerTest, LifecycleMisuseIsFatal) {
    EXPECT_FATAL(KQAudioManager::Finalize(), "Audio manager not initialized");
    EXPECT_FATAL(
        {
            LogCapture capture;
            KQAudioManager::Initialize(std::make_shared<KQGameConfig>());
            KQAudioManager::Initialize(std::make_shared<KQGameConfig>());
        },
        "Audio manager already initialized");
}

}  // namespace
