#pragma once
// The question before one friend's invitation ("KQInviteFriendConfirm.ccbi"): "Do you want to
// invite %s now?", send ("onSend") and cancel ("onCancel"). Send invites the friend under the
// transaction overlay and, once the network answers, marks the friend's row in the invite
// dialog that asked and closes. Either dialog may be gone by then: the answer then reaches
// only what is left. Render thread only.
//
// Required member ("Miss control!"): m_pNameLabel (a label).

#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Framework/KQWeakRef.h"
#include "engine/scenes/LayerKindLoader.h"

class KQInviteFriendLayer;
class KQLabel;

class KQInviteFriendConfirmLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "KQInviteFriendConfirm.ccbi";

    static KQInviteFriendConfirmLayer* create() {
        return initialised(new KQInviteFriendConfirmLayer);
    }
    std::string className() const override { return "KQInviteFriendConfirmLayer"; }

    // Loads the question under the parent for the friend of the owner's row and pushes it;
    // null when the network does not list the friend or no scene runs.
    static KQInviteFriendConfirmLayer* Show(KQInviteFriendLayer* owner, int32_t row,
                                            const std::string& friendId, engine::Node* parent);

    engine::MenuHandler resolveMenuHandler(engine::Object* target,
                                           const std::string& name) override;
    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;

    void onSend(engine::Node* sender);
    void onCancel(engine::Node* sender);

    const KQLifeline& GetLifeline() const { return m_kLifeline; }

protected:
    KQInviteFriendConfirmLayer();

private:
    KQLabel* m_pNameLabel = nullptr;
    KQWeakRef<KQInviteFriendLayer> m_kOwner;
    int32_t m_iRow = -1;
    std::string m_strFriendId;
    KQLifeline m_kLifeline;
};

KQ_DECLARE_NODE_LOADER(KQInviteFriendConfirmLayer, engine::LayerKindLoader)
