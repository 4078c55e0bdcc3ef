#pragma once
// The weekly tournament's entry dialog ("EventWelcome.ccbi"): the count-down
// ("m_pTitleLabel"), the top three of the world list ("m_pRankItem1".."3", guest rows until the
// list has players) and, by the social login and the tournament's state, the play button's node
// ("m_pLoginNode"), the social login's ("m_pLogoutNode") or the last tournament's
// ("m_pLastEventNode"). Play enters the tournament map; the rank button opens its rank list.
// Refreshed every second. Render thread only.

#include <string>

#include "Classes/View/Dialogs/KQEventDialogSteps.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQCCBAnimNode;
class KQLabel;

class KQEventWelcomeLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "EventWelcome.ccbi";

    static KQEventWelcomeLayer* create() { return initialised(new KQEventWelcomeLayer); }
    std::string className() const override { return "KQEventWelcomeLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void onBackKey() override { onClose(nullptr); }

    void UpdateUI();
    void onPlay(engine::Node* sender);
    void onConnect(engine::Node* sender);
    void onRank(engine::Node* sender);
    void onClose(engine::Node* sender);

    engine::Node* GetLoginNode() const { return m_pLoginNode; }
    engine::Node* GetLogoutNode() const { return m_pLogoutNode; }
    engine::Node* GetLastEventNode() const { return m_pLastEventNode; }
    KQCCBAnimNode* GetRankItem(int row) const { return m_aRankItems[row]; }

protected:
    KQEventWelcomeLayer();

private:
    void UpdatePlayer();
    void UpdateGuest();

    engine::Node* m_pLoginNode = nullptr;
    engine::Node* m_pLogoutNode = nullptr;
    engine::Node* m_pLastEventNode = nullptr;
    KQTopThree m_aRankItems = {};
    KQLabel* m_pTitleLabel = nullptr;
    bool m_bTopThreeShown = false;
};

KQ_DECLARE_NODE_LOADER(KQEventWelcomeLayer, engine::LayerKindLoader)
