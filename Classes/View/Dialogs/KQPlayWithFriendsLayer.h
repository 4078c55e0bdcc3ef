#pragma once
// The prompt to connect and play with friends ("PlayWithFriends.ccbi"). Its optional members
// "m_pBonusNotReceived" and "m_pBonusReceived" show whether the connect bonus is still to be
// had. Connect ("onConnect", a control) starts the Facebook login and tracks 10020; the
// dialog stays, the login switches the scene. Close ("onClose", a control and a menu item)
// closes behind the gate, tracks 10019 and, when the opener asked for it, offers the weekend
// sale once. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQPlayWithFriendsLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "PlayWithFriends.ccbi";
    static constexpr int kFacebook = 8;
    static constexpr int kTrackClose = 10019;
    static constexpr int kTrackConnect = 10020;

    static KQPlayWithFriendsLayer* create() { return initialised(new KQPlayWithFriendsLayer); }
    std::string className() const override { return "KQPlayWithFriendsLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;

    virtual void updateUiWhenSettingBonusReceived(bool received);
    virtual void SetShowWeekendSaleAfterClose(bool show) { m_bWeekendSaleAfterClose = show; }
    bool ShowsWeekendSaleAfterClose() const { return m_bWeekendSaleAfterClose; }

    void onConnect(engine::Node* sender);
    void onClose(engine::Node* sender);

protected:
    KQPlayWithFriendsLayer();

private:
    engine::Node* m_pBonusNotReceived = nullptr;
    engine::Node* m_pBonusReceived = nullptr;
    bool m_bWeekendSaleAfterClose = false;
};

KQ_DECLARE_NODE_LOADER(KQPlayWithFriendsLayer, engine::LayerKindLoader)
