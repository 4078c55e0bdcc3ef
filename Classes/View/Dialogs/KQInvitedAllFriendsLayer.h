#pragma once
// The notice that every friend was invited: an invite-count label and OK; close ("onClose")
// and OK ("onOK") close it. Nothing in this build opens it. Render thread only.
//
// Required member ("Miss control!"): m_pInviteCountLabel (a label).

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

class KQInvitedAllFriendsLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "InvitedAllFriends.ccbi";

    static KQInvitedAllFriendsLayer* create() { return initialised(new KQInvitedAllFriendsLayer); }
    std::string className() const override { return "KQInvitedAllFriendsLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;

    void onClose(engine::Node* sender);
    void onOK(engine::Node* sender);
    // "Disappear" and the pop while the notice may act; fatal when it is not on top.
    void Close();

protected:
    KQInvitedAllFriendsLayer();

private:
    KQLabel* m_pInviteCountLabel = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQInvitedAllFriendsLayer, engine::LayerKindLoader)
