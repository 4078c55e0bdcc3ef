/*
 * Describes how the shared sound engine behaves by default and how it can be replaced. The default
 * is a recorder that stores each call as a SoundRecord and also tracks the music state and the two
 * volumes, so tests compare whole record lists as well as the state left behind. Tests reach it
 * through recorder(), which casts the shared engine to the recording type. The last two tests
 * install a mock or null through setShared() and check that a new recorder appears afterwards.
 */
#include "engine/SoundEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/EngineReset.h"
#include "engine/RecordingSoundEngine.h"
#include "support/Engine/EngineLogCapture.h"

namespace engine {

// Readable failures for record lists.
void PrintTo(const SoundRecord& record, std::ostream* out) {
    *out << "{" << record.op << ", \"" << record.path << "\", " << record.loop << ", "
         << record.value << ", " << record.id << "}";
}

}  // namespace engine

namespace {

using engine::MusicState;
using engine::RecordingSoundEngine;
using engine::SoundEngine;
using engine::SoundRecord;

// Covers the interface so that a test can script replies and check that calls made through
// shared() arrive at the installed engine.
class MockSoundEngine : public SoundEngine {
public:
    MOCK_METHOD(void, preloadEffect, (const std::string& path), (override));
    MOCK_METHOD(int, playEffect, (const std::string& path, bool loop), (override));
    MOCK_METHOD(void, stopEffect, (int id), (override));
    MOCK_METHOD(void, stopAllEffects, (), (override));
    MOCK_METHOD(void, playMusic, (const std::string& path, bool loop), (override));
    MOCK_METHOD(void, pauseMusic, (), (override));
    MOCK_METHOD(void, resumeMusic, (), (override));
    MOCK_METHOD(void, stopMusic, (), (override));
    MOCK_METHOD(void, setMusicVolume, (float volume), (override));
    MOCK_METHOD(float, musicVolume, (), (const, override));
    MOCK_METHOD(void, setEffectVolume, (float volume), (override));
    MOCK_METHOD(float, effectVolume, (), (const, override));
    MOCK_METHOD(void, end, (), (override));
};

class SoundEngineTest : public ::testing::Test {
protected:
    static RecordingSoundEngine& recorder() {
        // Looked up on each call, since a reset or setShared() replaces the instance; a reference
        // taken before such a change must not be used after it.
        auto* recording = dynamic_cast<RecordingSoundEngine*>(&SoundEngine::shared());
        EXPECT_NE(recording, nullptr);
        return *recording;
    }
};

TEST_F(SoundEngineTest, TheDefaultEngineRecordsEveryCallInOrder) {
    SoundEngine& sound = SoundEngine::shared();
    sound.preloadEffect("sound/tick.mp3");
    const int first = sound.playEffect("sound/tick.mp3");
    const int second = sound.playEffect("sound/swap.mp3", true);
    sound.stopEffect(first);
    sound.stopAllEffects();
    sound.playMusic("sound/wait.mp3");
    sound.pauseMusic();
    sound.resumeMusic();
    sound.playMusic("sound/play.mp3", false);
    sound.stopMusic();
    sound.setMusicVolume(0.5f);
    sound.setEffectVolume(0.25f);
    sound.end();

    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // Fields left out of an entry take their defaults, so the comparison also shows that a call
    // filled in nothing else. The calls without a loop argument differ: an effect is recorded with
    // false, music with true.
    const std::vector<SoundRecord> expected = {
        {.op = "preloadEffect", .path = "sound/tick.mp3"},
        {.op = "playEffect", .path = "sound/tick.mp3", .loop = false, .id = 1},
        {.op = "playEffect", .path = "sound/swap.mp3", .loop = true, .id = 2},
        {.op = "stopEffect", .id = 1},
        {.op = "stopAllEffects"},
        {.op = "playMusic", .path = "sound/wait.mp3", .loop = true},
        {.op = "pauseMusic"},
        {.op = "resumeMusic"},
        {.op = "playMusic", .path = "sound/play.mp3", .loop = false},
        {.op = "stopMusic"},
        {.op = "setMusicVolume", .value = 0.5f},
        {.op = "setEffectVolume", .value = 0.25f},
        {.op = "end"},
    };
    EXPECT_EQ(recorder().records(), expected);
    // Read after end(), which leaves both volumes as they were set.
    EXPECT_EQ(sound.musicVolume(), 0.5f);
    EXPECT_EQ(sound.effectVolume(), 0.25f);
}

TEST_F(SoundEngineTest, ClearingRecordsKeepsStateAndEffectIdsKeepCounting) {
    RecordingSoundEngine& sound = recorder();
    sound.playEffect("a.mp3");
    sound.playMusic("m.mp3");
    sound.setEffectVolume(0.0f);
    // Empties the list alone: the music goes on playing, the volume stays at 0, and the next
    // effect gets id 2 instead of starting again at 1.
    sound.clearRecords();
    EXPECT_TRUE(sound.records().empty());
    EXPECT_EQ(sound.musicState(), MusicState::Playing);
    EXPECT_EQ(sound.effectVolume(), 0.0f);
    EXPECT_EQ(sound.playEffect("a.mp3"), 2);
    EXPECT_EQ(sound.records(),
              (std::vector<SoundRecord>{{.op = "playEffect", .path = "a.mp3", .id = 2}}));
}

TEST_F(SoundEngineTest, MusicStateFollowsPlayPauseResumeAndStop) {
    RecordingSoundEngine& sound = recorder();
    EXPECT_EQ(sound.musicState(), MusicState::Stopped);
    // Without music there is nothing to pause or resume, so neither call may leave Stopped.
    sound.pauseMusic();
    EXPECT_EQ(sound.musicState(), MusicState::Stopped);
    sound.resumeMusic();
    EXPECT_EQ(sound.musicState(), MusicState::Stopped);

    sound.playMusic("sound/wait.mp3");
    EXPECT_EQ(sound.musicState(), MusicState::Playing);
    EXPECT_EQ(sound.musicPath(), "sound/wait.mp3");
    EXPECT_TRUE(sound.musicLoops());
    sound.resumeMusic();
    EXPECT_EQ(sound.musicState(), MusicState::Playing);
    sound.pauseMusic();
    EXPECT_EQ(sound.musicState(), MusicState::Paused);
    sound.pauseMusic();
    EXPECT_EQ(sound.musicState(), MusicState::Paused);
    sound.resumeMusic();
    EXPECT_EQ(sound.musicState(), MusicState::Playing);

    sound.pauseMusic();
    // Starting a track while another is paused plays it at once and replaces the path and the loop
    // flag; no resume is needed.
    sound.playMusic("sound/play.mp3", false);
    EXPECT_EQ(sound.musicState(), MusicState::Playing);
    EXPECT_EQ(sound.musicPath(), "sound/play.mp3");
    EXPECT_FALSE(sound.musicLoops());

    sound.stopMusic();
    EXPECT_EQ(sound.musicState(), MusicState::Stopped);
    EXPECT_EQ(sound.musicPath(), "");

    sound.playMusic("sound/wait.mp3");
    // Ending the engine counts as a stop for the music, and so clears the path too.
    sound.end();
    EXPECT_EQ(sound.musicState(), MusicState::Stopped);
    EXPECT_EQ(sound.musicPath(), "");
}

TEST_F(SoundEngineTest, VolumesStartFullAndAreClampedToZeroToOne) {
    const float infinity = std::numeric_limits<float>::infinity();
    // Pairs of the volume given and the volume expected: values from 0 to 1 pass unchanged, -0.5
    // becomes 0, 1.5 becomes 1, and the infinities go to the nearer end.
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f}, {0.3f, 0.3f},     {1.0f, 1.0f},      {-0.5f, 0.0f},
        {1.5f, 1.0f}, {infinity, 1.0f}, {-infinity, 0.0f},
    };
    using Setter = void (SoundEngine::*)(float);
    using Getter = float (SoundEngine::*)() const;
    // Pointers to the base's members still dispatch virtually, so they reach the recorder's
    // overrides. The name serves both as the failure label and as the op expected in the record.
    const std::tuple<const char*, Setter, Getter> volumes[] = {
        {"setMusicVolume", &SoundEngine::setMusicVolume, &SoundEngine::musicVolume},
        {"setEffectVolume", &SoundEngine::setEffectVolume, &SoundEngine::effectVolume},
    };
    for (const auto& [op, set, get] : volumes) {
        RecordingSoundEngine& sound = recorder();
        // The two volumes are separate: the music rows end at 0 with minus infinity, yet the
        // effect volume is still 1 when its turn comes.
        EXPECT_EQ((sound.*get)(), 1.0f) << op;
        for (const auto& [given, applied] : cases) {
            SCOPED_TRACE(std::string(op) + " " + std::to_string(given));
            sound.clearRecords();
            (sound.*set)(given);
            EXPECT_EQ((sound.*get)(), applied);
            // The record holds the clamped value, not the one passed in, so 1.5 is recorded as 1.
            EXPECT_EQ(sound.records(), (std::vector<SoundRecord>{{.op = op, .value = applied}}));
        }
    }
}

TEST_F(SoundEngineTest, ANanVolumeIsLoggedAndTakenAsSilence) {
    // Created before the call, so that the warning is among the captured lines.
    testing_support::EngineLogCapture capture;
    RecordingSoundEngine& sound = recorder();
    // NaN compares false with both limits and would slip through a plain clamp, so it needs a case
    // of its own.
    sound.setMusicVolume(std::nanf(""));
    EXPECT_EQ(sound.musicVolume(), 0.0f);
    EXPECT_EQ(sound.effectVolume(), 1.0f);
    EXPECT_EQ(sound.records(), (std::vector<SoundRecord>{{.op = "setMusicVolume", .value = 0.0f}}));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, engine::kLogWarning);
    EXPECT_EQ(capture.lines()[0].text, "RecordingSoundEngine: setMusicVolume got NaN, using 0");
}

TEST_F(SoundEngineTest, AReplacementTakesTheCallsUntilTheEngineIsReset) {
    recorder().playEffect("before.mp3");
    auto mock = std::make_unique<MockSoundEngine>();
    {
        ::testing::InSequence order;
        // The sequence requires the effect before the music. The reply 41 is far from the small
        // ids a recorder counts out, so getting it back shows that the mock answered.
        EXPECT_CALL(*mock, playEffect("sound/tick.mp3", false)).WillOnce(::testing::Return(41));
        EXPECT_CALL(*mock, playMusic("sound/wait.mp3", true));
    }
    // Ownership passes to the engine here and mock becomes null, so the expectations had to be set
    // beforehand.
    SoundEngine::setShared(std::move(mock));
    // The defaults come with the base's declarations.
    EXPECT_EQ(SoundEngine::shared().playEffect("sound/tick.mp3"), 41);
    SoundEngine::shared().playMusic("sound/wait.mp3");

    // The reset drops the mock, and its destruction is when the expected calls are checked.
    engine::resetForTests();
    RecordingSoundEngine& fresh = recorder();
    EXPECT_TRUE(fresh.records().empty());
    // Back to 1 although an effect was played before the swap: a new recorder starts its own
    // count.
    EXPECT_EQ(fresh.playEffect("after.mp3"), 1);
}

TEST_F(SoundEngineTest, SettingNoEngineGivesAFreshRecorderOnNextUse) {
    recorder().playMusic("sound/wait.mp3");
    // Null empties the slot, and the next shared() fills it with a new recorder that knows nothing
    // of the music started above.
    SoundEngine::setShared(nullptr);
    RecordingSoundEngine& fresh = recorder();
    EXPECT_TRUE(fresh.records().empty());
    EXPECT_EQ(fresh.musicState(), MusicState::Stopped);
}

}  // namespace
