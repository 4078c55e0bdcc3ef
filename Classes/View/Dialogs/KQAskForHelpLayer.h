#pragma once
// The friends asked for help after a failed level ("Askforhelp.ccbi"): up to eight friends
// drawn at random, each in a row with a tick, all ticked. Send ("onSend") asks the ticked
// friends who play for help on the running level and invites the others to the game, one
// transaction overlay over both requests (the invitation follows the help request's answer on
// the next frame); the last answer closes the dialog. Nothing to ask closes it at once, as
// does close ("onClose"). A close while the dialog is covered (a late answer) takes only this
// dialog out of the stack, logged. The scene's cache keeps the dialog; each opening draws the
// friends anew. Render thread only.
//
// Required members ("Miss control!"): m_pFriend1 .. m_pFriend8, m_pSelectAll.

#include <string>
#include <vector>

#include "Classes/View/Dialogs/KQFriendTickRows.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQAskForHelpLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "Askforhelp.ccbi";
    static constexpr int kRowCount = 8;

    static KQAskForHelpLayer* create() { return initialised(new KQAskForHelpLayer); }
    std::string className() const override { return "KQAskForHelpLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void OnPushStack() override {}
    void update(float seconds) override;

    void onClose(engine::Node* sender);
    void onSend(engine::Node* sender);
    void onSelectAll(engine::Node* sender);
    void onSelectOne(engine::Node* sender);

    const KQFriendTickRows& GetRows() const { return m_kRows; }
    const std::vector<std::string>& GetInviteIds() const { return m_aInviteIds; }

protected:
    KQAskForHelpLayer();

private:
    void UpdateUi();
    void OnHelpAsked();
    void InviteFriends();
    void Close();

    KQFriendTickRows m_kRows{"KQAskForHelpLayer", kRowCount};
    std::vector<std::string> m_aInviteIds;
    bool m_bInvitePending = false;
};

KQ_DECLARE_NODE_LOADER(KQAskForHelpLayer, engine::LayerKindLoader)
