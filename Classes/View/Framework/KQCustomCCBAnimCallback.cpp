/*
 * Plays a timeline's sound file through the audio manager when a sound name is found for it, else
 * straight through the engine.
 */
#include "KQCustomCCBAnimCallback.h"

#include "Classes/Audio/KQAudioManager.h"
#include "engine/SoundEngine.h"

namespace {

constexpr float kSoundInterval = 0.02f;

}  // namespace

void KQCustomCCBAnimCallback::PlaySoundFile(const std::string& file) {
    const std::string name = KQAudioManager::FindSoundNameByFileName(file.c_str());
    if (!name.empty()) {
        KQAudioManager::PlaySoundFile(name.c_str(), kSoundInterval);
    } else {
        engine::SoundEngine::shared().playEffect(file, false);
    }
}

KQCustomCCBAnimCallback& KQCustomCCBAnimCallback::Instance() {
    // Built on the first call; later calls return the same object.
    static KQCustomCCBAnimCallback instance;
    return instance;
}
