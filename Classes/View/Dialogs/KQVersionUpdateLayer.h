#pragma once
// The new version's prompt ("VersionUpdateLayer.ccbi"): update ("onUpdate") opens the update
// page; an optional update also closes by update, cancel ("onCancel"), the close item
// ("onClose", "m_pCloseMenuItem", hidden when forced) and the back key, a forced one by none
// of them: it stays after update. "m_pForceUpdate" and "m_pCloseMenuItem" are required ("Miss
// control!"). It leaves the cache when closed. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQVersionUpdateLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "VersionUpdateLayer.ccbi";

    static KQVersionUpdateLayer* create() { return initialised(new KQVersionUpdateLayer); }
    std::string className() const override { return "KQVersionUpdateLayer"; }

    // Pops the prompt up when pop-ups are allowed; null when it did not show.
    static KQVersionUpdateLayer* Show(bool forced, const std::string& url);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void onBackKey() override;

    void onUpdate(engine::Node* sender);
    void onCancel(engine::Node* sender);
    void onClose(engine::Node* sender);

    bool IsForced() const { return m_bForced; }

protected:
    KQVersionUpdateLayer();

private:
    engine::Node* m_pForceUpdate = nullptr;
    engine::Node* m_pCloseMenuItem = nullptr;
    bool m_bForced = false;
    std::string m_strUrl;
};

KQ_DECLARE_NODE_LOADER(KQVersionUpdateLayer, engine::LayerKindLoader)
