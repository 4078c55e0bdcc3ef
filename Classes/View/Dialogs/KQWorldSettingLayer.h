#pragma once
// The world map's settings ("WorldSettingLayer.ccbi"): music, sound and notification switches,
// the receive-messages switch of a social account, the account's id or the guest's node, the
// version, and buttons that leave the dialog for the restore, contact, login, logout and
// unregister flows (each closes first). Required members: the four switch icons, the user id
// label, the account and guest nodes and the notifications tick ("Miss control!"). Close
// ("onClose") and the back key close it behind the gate. It leaves the cache when closed.
// Render thread only.

#include <string>

#include "Classes/View/Dialogs/KQSoundSwitches.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

class KQWorldSettingLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "WorldSettingLayer.ccbi";
    static constexpr const char* kConfirmFile = "ConfirmCommonLayer.ccbi";

    static KQWorldSettingLayer* create() { return initialised(new KQWorldSettingLayer); }
    std::string className() const override { return "KQWorldSettingLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void OnUserDataSynchronized() override;
    void onBackKey() override;

    void UpdateIcon();
    void updateOnUserDataChanged();

    void onMusic(engine::Node* sender);
    void onSound(engine::Node* sender);
    void onNotice(engine::Node* sender);
    void onBlockKakaoMessage(engine::Node* sender);
    void onRestore(engine::Node* sender);
    void onContact(engine::Node* sender);
    void onLogout(engine::Node* sender);
    void onLogin(engine::Node* sender);
    void onUnregister(engine::Node* sender);
    void onClose(engine::Node* sender);

protected:
    KQWorldSettingLayer();

private:
    // Gate, click, "Disappear", pop: the buttons that leave the dialog for another flow.
    bool Leave(engine::Node* sender);

    KQSoundSwitches m_kSwitches;
    KQLabel* m_pUserIdLabel = nullptr;
    KQLabel* m_pVerLabel = nullptr;
    engine::Node* m_pNodeKakao = nullptr;
    engine::Node* m_pNodeGuest = nullptr;
    engine::Node* m_pNoticeTick = nullptr;
    engine::Node* m_pBMTick = nullptr;
    engine::Node* m_pNodeReceiveKakaoMsg = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQWorldSettingLayer, engine::LayerKindLoader)
