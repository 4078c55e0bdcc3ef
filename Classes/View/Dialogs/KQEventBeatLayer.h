#pragma once
// The news after a won tournament level that the result overtook players of the world ranking
// ("EventBeat.ccbi"): the player ("m_pAvatar1", "m_pName1Label", "m_pRank1Label",
// "m_pScore1Label") beside the player just overtaken ("m_pAvatar2", ... "m_pScore2Label"), the
// number overtaken ("m_pCountLabel"), and a post of it ("onShare", in "m_pShare"; a Google Play
// player on iOS gets "m_pOk" instead). Scores are the tournament's thousands x 1000. A post
// that succeeds closes the dialog; a failed one keeps it open. It stays in the scene's cache
// after its "Disappear". Render thread only.

#include <string>

#include "Classes/View/Dialogs/KQBeatPair.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

class KQEventBeatLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "EventBeat.ccbi";

    static KQEventBeatLayer* create() { return initialised(new KQEventBeatLayer); }
    std::string className() const override { return "KQEventBeatLayer"; }

    // Loads the file under the parent and pushes it; a file of another dialog is fatal "Load
    // layer error".
    static KQEventBeatLayer* Show(engine::Node* parent);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void onBackKey() override { onClose(nullptr); }

    // "Disappear" and the pop when on top; a dialog covered meanwhile (a late answer) only
    // leaves the stack.
    void CloseThisLayer();
    void onOk(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onShare(engine::Node* sender);

    const std::string& GetShareText() const { return m_strShareText; }

protected:
    KQEventBeatLayer();

private:
    KQBeatPair m_kPair;
    KQLabel* m_pCountLabel = nullptr;
    engine::Node* m_pOk = nullptr;
    engine::Node* m_pShare = nullptr;
    std::string m_strShareText;
};

KQ_DECLARE_NODE_LOADER(KQEventBeatLayer, engine::LayerKindLoader)
