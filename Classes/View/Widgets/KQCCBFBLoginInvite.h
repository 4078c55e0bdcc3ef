#pragma once
// The social panel of dialogs: while the player is not connected to the social network it
// shows "m_pRewardNode" (the login with its reward), once connected "m_pInviteNode" (the
// friend invitation); its button "onFacebook" logs in or invites accordingly. It refreshes
// when read and after every login (game event 7). A file lacking either node is fatal
// ("Miss control!") once read. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "engine/scenes/LoadedListener.h"
#include "libQorSDK/core/internal/QorEventListener.h"

class KQCCBFBLoginInvite : public KQCCBAnimNode,
                           public engine::LoadedListener,
                           public QorEventListener {
public:
    static KQCCBFBLoginInvite* create();
    ~KQCCBFBLoginInvite() override;
    std::string className() const override { return "KQCCBFBLoginInvite"; }

    // Keeps the two nodes when the panel itself is the target.
    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    // "onFacebook" of the panel itself.
    engine::ControlHandler resolveControlHandler(engine::Object* target,
                                                 const std::string& name) override;
    // Both nodes must be there; then the panel refreshes and follows the logins.
    void onNodeLoaded(engine::Node* node, engine::Loader* loader) override;

    // The reward node without a social connection, the invitation node with one.
    void UpdateNodeVisibleStatus();
    // Connected: the friend invitation; else the social login.
    void onFacebook(engine::Node* sender);

    engine::Node* GetRewardNode() const { return m_pRewardNode; }
    engine::Node* GetInviteNode() const { return m_pInviteNode; }

protected:
    KQCCBFBLoginInvite() = default;

private:
    engine::Node* m_pRewardNode = nullptr;
    engine::Node* m_pInviteNode = nullptr;
};
