#pragma once
// The heads-up display over the weekly tournament's map ("EventMapUILayer.ccbi"), beside the
// map and never stacked: the tournament's time left ("m_pItemLabel1"), the player's fruit and
// crystals ("m_pItemLabel2", "m_pItemLabel3"), the mail badge ("m_pMailNumNode",
// "m_pMailNumLabel"), the tournament score x 1000 and rank ("m_pScoreLabel", "m_pRankLabel"),
// and the tournament's server work: running ("m_pWaitingNode"), or failed ("m_pFailedNode", with
// its retry button "m_pRetryButton"). It decides whether the map's levels may be played: only
// while the tournament is open and logged in (states 9 up) and the event progress holds the
// first level's record; a logged-in player without it has the scores asked for. The map calls
// UpdateData every frame. Render thread only.

#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

namespace engine {
class Button;
}

class KQEventMapUILayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "EventMapUILayer.ccbi";
    static constexpr int32_t kFirstEventLevel = 10001;
    static constexpr int kRetryPriority = -200;

    static KQEventMapUILayer* create() { return initialised(new KQEventMapUILayer()); }
    std::string className() const override { return "KQEventMapUILayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override { UpdateData(); }
    void OnUserDataSynchronized() override { updateOnUserDataChanged(); }
    void onBackKey() override;

    void UpdateData();
    void updateOnUserDataChanged();
    // Counts the mails not yet consumed into the badge.
    virtual void UpdateMail();
    int32_t GetMailUpdates() const { return m_iMailUpdates; }
    // The map's levels may be played.
    bool CanPlayLevel() const { return m_bCanPlayLevel; }

    void onBackToWorld(engine::Node* sender);
    void onAddItem(engine::Node* sender);
    void onMail(engine::Node* sender);
    void onRankList(engine::Node* sender);
    void onRetry(engine::Node* sender);

    engine::Node* GetWaitingNode() const { return m_pWaitingNode; }
    engine::Node* GetFailedNode() const { return m_pFailedNode; }

protected:
    KQEventMapUILayer();

private:
    void PushUnderParent(const char* file);

    KQLabel* m_pItemLabel1 = nullptr;
    KQLabel* m_pItemLabel2 = nullptr;
    KQLabel* m_pItemLabel3 = nullptr;
    engine::Node* m_pMailNumNode = nullptr;
    KQLabel* m_pMailNumLabel = nullptr;
    engine::Node* m_pWaitingNode = nullptr;
    engine::Node* m_pFailedNode = nullptr;
    KQLabel* m_pRankLabel = nullptr;
    KQLabel* m_pScoreLabel = nullptr;
    engine::Button* m_pRetryButton = nullptr;
    bool m_bCanPlayLevel = false;
    int32_t m_iMailUpdates = 0;
};
KQ_DECLARE_NODE_LOADER(KQEventMapUILayer, engine::LayerKindLoader)
