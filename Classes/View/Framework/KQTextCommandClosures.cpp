/*
 * Hands the argument text of a command unchanged to the intro manager or the audio manager when
 * the callback runs; the sender node is not used.
 */
#include "KQTextCommandClosures.h"

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"

namespace {

constexpr float kSoundInterval = 0.02f;

}  // namespace

void KQShowIntroClosure::onCallback(engine::Node*) {
    // Without a runtime or intro manager the command does nothing.
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (!runtime) {
        return;
    }
    if (const std::shared_ptr<KQIntroManager> intro = runtime->GetIntroManager()) {
        intro->OnDialogShow(m_strArguments);
    }
}

void KQPlaySoundClosure::onCallback(engine::Node*) {
    KQAudioManager::PlaySoundFile(m_strArguments.c_str(), kSoundInterval);
}
