#pragma once
// The terms of use to accept: two statements to tick ("onCheck1", "onCheck2" toggle the ticks
// "m_pTick1" and "m_pTick2"), their texts ("onMore1", "onMore2" only click), and OK
// ("m_pOKButton", "onOK"), enabled once both are ticked, which closes the dialog and stores the
// acceptance. Every member is required ("Miss control!"). No close, no back key. Nothing in the
// game opens it. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

namespace engine {
class Button;
}

class KQToULayer : public KQCCBDialog {
public:
    // The demo file; the game names none.
    static constexpr const char* kFileName = "ToULayer.ccbi";

    static KQToULayer* create() { return initialised(new KQToULayer); }
    std::string className() const override { return "KQToULayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void OnPushStack() override;

    void UpdateIcon();
    void onCheck1(engine::Node* sender);
    void onCheck2(engine::Node* sender);
    void onMore1(engine::Node* sender);
    void onMore2(engine::Node* sender);
    void onOK(engine::Node* sender);

protected:
    KQToULayer();

private:
    engine::Node* m_pTick1 = nullptr;
    engine::Node* m_pTick2 = nullptr;
    engine::Button* m_pOKButton = nullptr;
    bool m_bFirstAccepted = false;
    bool m_bSecondAccepted = false;
};

KQ_DECLARE_NODE_LOADER(KQToULayer, engine::LayerKindLoader)
