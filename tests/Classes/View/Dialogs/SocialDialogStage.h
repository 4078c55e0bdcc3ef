#pragma once
// A stage for the friends dialogs on their demo files: the meta-game stage with the player
// "me" logged in to the recording social network (deferred callbacks), the real friends' data,
// social user data and invitation logic, and the friends the test lists, the game server
// answering which of them play.
//
//   friends({{"a", "Ann"}, {"b", "Bob"}}, {"a"});   // a plays, b does not
//   auto* dialog = push<KQInviteFriendLayer>(KQInviteFriendLayer::kFileName);
//   EXPECT_FATAL({ useRowFileWithout("ccbanim/InviteItem.ccbi", "Name"); open(); }, "miss var");

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "MetaDialogStage.h"

namespace view_testing {

class SocialDialogStage : public MetaDialogStage {
protected:
    SocialDialogStage();
    void SetUp() override;

    // The network's friends (id, name); the game server answers that the players play. The
    // friend lists and the friends' data are filled, and the invitation logic is ready.
    void friends(const std::vector<std::pair<std::string, std::string>>& all,
                 const std::vector<std::string>& players);
    // Whether the scene shows its waiting layer (a transaction is pending).
    bool waiting() const;
    // The file of the top dialog, "-" without one.
    std::string top() const { return TopFile(*m_pScene); }
    // From now on the demo tree is read through a folder of links in the writable folder,
    // where the row file's copy without the member comes first: every row taken afresh from
    // the file misses the part.
    static void useRowFileWithout(const std::string& file, const std::string& member);
    // The same with the file at the replacement's path in its place.
    static void useFileInstead(const std::string& file, const std::string& replacement);

    std::shared_ptr<KQSocialGameDataImpl> gameData;
};

}  // namespace view_testing
