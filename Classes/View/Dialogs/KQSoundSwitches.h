#pragma once
// The music and sound switches that the login and both settings dialogs share: the on and off
// icons of each ("m_pMusicIcon", "m_pMusicOffIcon", "m_pSoundIcon", "m_pSoundOffIcon") and the
// two presses, which invert the setting, store and apply it and refresh the icons. The sound
// switch clicks after the change, so that the click is heard only when sound was switched on.
// Render thread only.
//
//   bool KQSettingLayer::bindMember(...) { ... if (m_kSwitches.BindMember(name, node)) ... }
//   void KQSettingLayer::onMusic(engine::Node* sender) { m_kSwitches.OnMusic(*this, sender); }

#include <string>

class KQCCBDialog;

namespace engine {
class Node;
}

class KQSoundSwitches {
public:
    // Takes the member when it is one of the four icons.
    bool BindMember(const std::string& name, engine::Node* node);
    // All four icons bound.
    bool HasIcons() const;
    // Each bound icon shown by the settings.
    void UpdateIcon() const;
    // Behind the dialog's gate: click, log "Setting music", invert, save, apply, icons.
    void OnMusic(KQCCBDialog& dialog, engine::Node* sender) const;
    // Behind the dialog's gate: log "Setting sound", invert, save, apply, click, icons.
    void OnSound(KQCCBDialog& dialog, engine::Node* sender) const;

    engine::Node* GetMusicIcon() const { return m_pMusicIcon; }
    engine::Node* GetMusicOffIcon() const { return m_pMusicOffIcon; }
    engine::Node* GetSoundIcon() const { return m_pSoundIcon; }
    engine::Node* GetSoundOffIcon() const { return m_pSoundOffIcon; }

private:
    engine::Node* m_pMusicIcon = nullptr;
    engine::Node* m_pMusicOffIcon = nullptr;
    engine::Node* m_pSoundIcon = nullptr;
    engine::Node* m_pSoundOffIcon = nullptr;
};
