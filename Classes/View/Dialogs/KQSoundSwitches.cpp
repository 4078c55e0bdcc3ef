/*
 * Ties four icon nodes to the music and sound settings. The icons carry no state of their own: a
 * press inverts the value in the runtime's KQSetting, and UpdateIcon then reads it back to choose
 * the picture. The owning dialog passes its members through BindMember before the first
 * UpdateIcon, and lends itself to each press for the gate and the click.
 */
#include "KQSoundSwitches.h"

#include <memory>
#include <utility>

#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "libQorSDK/core/internal/QorLog.h"

bool KQSoundSwitches::BindMember(const std::string& name, engine::Node* node) {
    const std::pair<const char*, engine::Node**> slots[] = {
        {"m_pMusicIcon", &m_pMusicIcon},
        {"m_pMusicOffIcon", &m_pMusicOffIcon},
        {"m_pSoundIcon", &m_pSoundIcon},
        {"m_pSoundOffIcon", &m_pSoundOffIcon},
    };
    for (const auto& [member, slot] : slots) {
        if (name == member) {
            *slot = node;
            return true;
        }
    }
    return false;
}

bool KQSoundSwitches::HasIcons() const {
    return m_pMusicIcon && m_pMusicOffIcon && m_pSoundIcon && m_pSoundOffIcon;
}

void KQSoundSwitches::UpdateIcon() const {
    const std::shared_ptr<KQSetting> setting = KQRuntimeSetting();
    // Without a setting object both switches read as off, so the off icons show.
    const bool music = setting && setting->IsMusicOn();
    const bool sound = setting && setting->IsSoundOn();
    KQSetVisible(m_pMusicIcon, music);
    KQSetVisible(m_pMusicOffIcon, !music);
    KQSetVisible(m_pSoundIcon, sound);
    KQSetVisible(m_pSoundOffIcon, !sound);
}

void KQSoundSwitches::OnMusic(KQCCBDialog& dialog, engine::Node* sender) const {
    if (!KQPress(dialog, sender)) {
        return;
    }
    QorLog("Setting music");
    if (const std::shared_ptr<KQSetting> setting = KQRuntimeSetting()) {
        // With music on, this stores false, saves and applies it, and UpdateIcon then swaps
        // m_pMusicIcon for m_pMusicOffIcon.
        setting->SetMusicOn(!setting->IsMusicOn());
        setting->Save();
        setting->Apply();
    }
    UpdateIcon();
}

void KQSoundSwitches::OnSound(KQCCBDialog& dialog, engine::Node* sender) const {
    // Only the gate is tested here, not KQPress, because KQPress would click before the sound
    // setting changes.
    if (!dialog.CanOperate(true)) {
        return;
    }
    QorLog("Setting sound");
    if (const std::shared_ptr<KQSetting> setting = KQRuntimeSetting()) {
        setting->SetSoundOn(!setting->IsSoundOn());
        setting->Save();
        setting->Apply();
    }
    // After the switch, so that the click is heard only when sound was switched on.
    dialog.OnButtonClick(sender);
    UpdateIcon();
}
