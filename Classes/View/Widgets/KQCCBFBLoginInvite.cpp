/*
 * Switches a widget between a reward node and an invite node according to the social connection.
 * Loading binds the two nodes and the button handler, onNodeLoaded sets the first visibility and
 * subscribes to login success, and each such event refreshes it. The destructor ends the
 * subscription.
 */
#include "Classes/View/Widgets/KQCCBFBLoginInvite.h"

#include <memory>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr const char* kRewardNode = "m_pRewardNode";
constexpr const char* kInviteNode = "m_pInviteNode";
constexpr const char* kOnFacebook = "onFacebook";

// Without a runtime the answer is false, so the reward node shows and a tap leads to the login.
bool IsConnected() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime && runtime->IsConnectedToSocial();
}

}  // namespace

KQCCBFBLoginInvite* KQCCBFBLoginInvite::create() {
    return initialised(new KQCCBFBLoginInvite());
}

KQCCBFBLoginInvite::~KQCCBFBLoginInvite() {
    ClearEventConnection();
}

bool KQCCBFBLoginInvite::bindMember(engine::Object* target, const std::string& name,
                                    engine::Node* node) {
    KQCCBAnimNode::bindMember(target, name, node);
    // Only names addressed to this object are bound to the two members.
    if (target != this) {
        return false;
    }
    if (name == kRewardNode) {
        m_pRewardNode = node;
        return true;
    }
    if (name == kInviteNode) {
        m_pInviteNode = node;
        return true;
    }
    return false;
}

engine::ControlHandler KQCCBFBLoginInvite::resolveControlHandler(engine::Object* target,
                                                                 const std::string& name) {
    if (target == this && name == kOnFacebook) {
        return [this](engine::Node* sender) { onFacebook(sender); };
    }
    return KQCCBAnimNode::resolveControlHandler(target, name);
}

void KQCCBFBLoginInvite::onNodeLoaded(engine::Node*, engine::Loader*) {
    // Both nodes must have been bound by now.
    QOR_REQUIRE(m_pRewardNode && m_pInviteNode, "Miss control!");
    UpdateNodeVisibleStatus();
    // The handler captures this, so the connection must not outlive the widget; the destructor
    // clears it.
    ListenOnEvent(KQ_GAME_EVENT_LOGIN_SUCCESS,
                  [this](const QorEvent&) { UpdateNodeVisibleStatus(); });
}

void KQCCBFBLoginInvite::UpdateNodeVisibleStatus() {
    const bool connected = IsConnected();
    if (m_pRewardNode) {
        m_pRewardNode->setVisible(!connected);
    }
    if (m_pInviteNode) {
        m_pInviteNode->setVisible(connected);
    }
}

void KQCCBFBLoginInvite::onFacebook(engine::Node*) {
    const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance();
    // The connection is asked again at the tap, so the action follows the current state even if
    // the visible node is out of date.
    if (IsConnected()) {
        view->InviteFriends();
    } else {
        view->LoginSocial();
    }
}
