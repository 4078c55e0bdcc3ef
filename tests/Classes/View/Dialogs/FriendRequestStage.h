#pragma once
// A stage for the dialogs that ask friends or send them hearts, on the game's own demo scene
// files: a player "me" logged in, the friends of the network (who play or not, who have the
// game or not) answered by the game server's question of who plays, with their records, and
// the recording social manager's requests answered when the test says.
//
//   friends({{"ann", 5}, {"bob", 3, false}});   // ann plays on level 5; bob has no game
//   auto* dialog = push<KQSendHeartsLayer>(KQSendHeartsLayer::kFileName);

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "MetaDialogStage.h"

class KQCCBAnimNode;

namespace view_testing {

class FriendRequestStage : public MetaDialogStage {
protected:
    struct Friend {
        std::string id;
        int level = 1;
        // Has the game; a friend without it does not play.
        bool installed = true;
    };

    void SetUp() override;
    // The network's friends, each named by his id with a capital; those with the game play
    // (the player, with no friend, has one who does not, so that the lists fill).
    void friends(const std::vector<Friend>& list);
    // The last journal line that starts with the prefix, without it; "-" when none.
    std::string lastRequest(const std::string& prefix) const;
    int transactions() const;
    // A tap on the middle of the node.
    static void tapOn(engine::Node* node);
    static std::string text(KQCCBAnimNode* row, const std::string& part);
    static bool shown(KQCCBAnimNode* row, const std::string& part);

    std::shared_ptr<KQSocialGameDataImpl> gameData = std::make_shared<KQSocialGameDataImpl>(
        [] { return KQGameRuntimeImpl::GetExistingInstance()->GetLevelLogic(); });
};

}  // namespace view_testing
