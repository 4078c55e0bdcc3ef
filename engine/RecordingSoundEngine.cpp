/*
 * Turns sound calls into a list of records and a small model of the music and volumes, without
 * producing sound. A command appends its record first and then changes the state it affects, so
 * the list shows what was asked while the state shows what took effect. Both volume setters go
 * through applyVolume, and stopMusic and end share forgetMusic.
 */
#include "RecordingSoundEngine.h"

#include <algorithm>
#include <cmath>

#include "EngineLog.h"

namespace engine {

void RecordingSoundEngine::preloadEffect(const std::string& path) {
    m_records.push_back({.op = "preloadEffect", .path = path});
}

int RecordingSoundEngine::playEffect(const std::string& path, bool loop) {
    // Incremented before use, so the first id is 1 and 0 stays free as the value of records
    // without an effect.
    const int id = ++m_lastEffectId;
    m_records.push_back({.op = "playEffect", .path = path, .loop = loop, .id = id});
    return id;
}

void RecordingSoundEngine::stopEffect(int id) {
    m_records.push_back({.op = "stopEffect", .id = id});
}

void RecordingSoundEngine::stopAllEffects() {
    m_records.push_back({.op = "stopAllEffects"});
}

void RecordingSoundEngine::playMusic(const std::string& path, bool loop) {
    m_records.push_back({.op = "playMusic", .path = path, .loop = loop});
    // Playing starts from whatever state came before, so new music also replaces paused music.
    m_musicState = MusicState::Playing;
    m_musicPath = path;
    m_musicLoops = loop;
}

void RecordingSoundEngine::pauseMusic() {
    m_records.push_back({.op = "pauseMusic"});
    // Without this check, pausing stopped music would make it Paused, and a later resume would
    // report Playing with no path.
    if (m_musicState == MusicState::Playing) {
        m_musicState = MusicState::Paused;
    }
}

void RecordingSoundEngine::resumeMusic() {
    m_records.push_back({.op = "resumeMusic"});
    if (m_musicState == MusicState::Paused) {
        m_musicState = MusicState::Playing;
    }
}

void RecordingSoundEngine::stopMusic() {
    m_records.push_back({.op = "stopMusic"});
    forgetMusic();
}

void RecordingSoundEngine::setMusicVolume(float volume) {
    m_musicVolume = applyVolume("setMusicVolume", volume);
}

float RecordingSoundEngine::musicVolume() const {
    return m_musicVolume;
}

void RecordingSoundEngine::setEffectVolume(float volume) {
    m_effectVolume = applyVolume("setEffectVolume", volume);
}

float RecordingSoundEngine::effectVolume() const {
    return m_effectVolume;
}

void RecordingSoundEngine::end() {
    m_records.push_back({.op = "end"});
    forgetMusic();
}

const std::vector<SoundRecord>& RecordingSoundEngine::records() const {
    // A reference to the live list: later calls append to it and clearRecords empties it, so copy
    // it to keep a snapshot.
    return m_records;
}

void RecordingSoundEngine::clearRecords() {
    m_records.clear();
}

MusicState RecordingSoundEngine::musicState() const {
    return m_musicState;
}

const std::string& RecordingSoundEngine::musicPath() const {
    return m_musicPath;
}

bool RecordingSoundEngine::musicLoops() const {
    return m_musicLoops;
}

// Records the call and answers the volume to keep.
float RecordingSoundEngine::applyVolume(const char* op, float volume) {
    // Must come before the clamp: comparisons with NaN are false, so std::clamp would hand NaN
    // back.
    if (std::isnan(volume)) {
        log(kLogWarning, std::string("RecordingSoundEngine: ") + op + " got NaN, using 0");
        volume = 0.0f;
    }
    // 1.5 becomes 1 and -0.2 becomes 0.
    const float applied = std::clamp(volume, 0.0f, 1.0f);
    m_records.push_back({.op = op, .value = applied});
    return applied;
}

// Leaves the volumes alone, so they carry over to the next music.
void RecordingSoundEngine::forgetMusic() {
    m_musicState = MusicState::Stopped;
    m_musicPath.clear();
    m_musicLoops = false;
}

}  // namespace engine
