#pragma once
// Hearts for up to twelve friends who play ("Sendhearts.ccbi"), the map's social pop-up: the
// friends of the in-game list that have a game-data record, in that list's order, each in a
// row with a tick, all ticked. Send ("onSend") gives the ticked friends a heart through the
// view manager, which skips those given one this half-day; its answer closes the dialog while
// it may act on top. Nothing to send leaves it open. A friend the network no longer lists
// keeps his row under a plain name. The scene's cache keeps the dialog. Render thread only.
//
// Required members ("Miss control!"): m_pFriend1 .. m_pFriend12, m_pSelectAll.

#include <string>
#include <vector>

#include "Classes/View/Dialogs/KQFriendTickRows.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQSendHeartsLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "Sendhearts.ccbi";
    static constexpr int kRowCount = 12;

    static KQSendHeartsLayer* create() { return initialised(new KQSendHeartsLayer); }
    std::string className() const override { return "KQSendHeartsLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void OnPushStack() override {}

    void onClose(engine::Node* sender);
    void onSend(engine::Node* sender);
    void onSelectAll(engine::Node* sender);
    void onSelectOne(engine::Node* sender);

    const KQFriendTickRows& GetRows() const { return m_kRows; }

protected:
    KQSendHeartsLayer();

private:
    void UpdateUi();
    void SendHeartImplementation(const std::vector<std::string>& ids);
    void CloseImplementation();

    KQFriendTickRows m_kRows{"KQSendHeartsLayer", kRowCount};
};

KQ_DECLARE_NODE_LOADER(KQSendHeartsLayer, engine::LayerKindLoader)
