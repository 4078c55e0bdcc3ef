#pragma once
// The pause dialog of a running level ("SettingLayer.ccbi"): the music and sound switches
// (their four icons required, "Miss control!"), resume ("onResume", which only closes) and end
// ("onEndGame", which closes and then asks whether to leave the level). Close ("onClose") and
// the back key close it behind the gate. It leaves the cache when closed. Render thread only.

#include <string>

#include "Classes/View/Dialogs/KQSoundSwitches.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQSettingLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "SettingLayer.ccbi";

    static KQSettingLayer* create() { return initialised(new KQSettingLayer); }
    std::string className() const override { return "KQSettingLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void onBackKey() override;

    void onMusic(engine::Node* sender);
    void onSound(engine::Node* sender);
    void onResume(engine::Node* sender);
    void onEndGame(engine::Node* sender);
    void onClose(engine::Node* sender);

protected:
    KQSettingLayer();

private:
    KQSoundSwitches m_kSwitches;
};

KQ_DECLARE_NODE_LOADER(KQSettingLayer, engine::LayerKindLoader)
