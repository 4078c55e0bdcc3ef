#include "KQCustomCCBAnimCallback.h"

#include "Classes/Audio/KQAudioManager.h"
#include "engine/SoundEngine.h"
#include "engine/scenes/SceneReader.h"

namespace {

constexpr float kSoundInterval = 0.02f;

KQCustomCCBAnimCallback g_soundHook;

// Installed at load, before the application starts reading scene files.
const bool g_installed = [] {
    engine::SceneReader::setSoundHook(&g_soundHook);
    return true;
}();

}  // namespace

void KQCustomCCBAnimCallback::PlaySoundFile(const std::string& file) {
    const std::string name = KQAudioManager::FindSoundNameByFileName(file.c_str());
    if (!name.empty()) {
        KQAudioManager::PlaySoundFile(name.c_str(), kSoundInterval);
    } else {
        engine::SoundEngine::shared().playEffect(file, false);
    }
}
