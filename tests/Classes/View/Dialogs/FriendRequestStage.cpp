/*
 * Sets up a logged-in player whose friends come from a recording social manager and a fake game
 * server. friends() fills the manager's list, lets the real initialization ask who plays, and
 * answers that question with records built from the same list. It has to run before a dialog that
 * lists friends is opened. The other helpers read the journal, tap nodes and look into rows.
 */
#include "FriendRequestStage.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cctype>

#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "engine/text/SystemFontLabel.h"
#include "support/Social/FakeSocialUser.h"

namespace view_testing {

using testing_support::FakeSocialUser;

void FriendRequestStage::SetUp() {
    // Set before the base SetUp, so that the runtime it prepares works with the same record the
    // test holds.
    parts->socialGameData = gameData;
    MetaDialogStage::SetUp();
    open();
    LogInSocial("me");
    parts->socialManager->currentUser = std::make_shared<FakeSocialUser>("me", "Mia");
    gameData->Init("me", runtime->GetUserData());
    // The qualified name bypasses any override and runs KQSocialUserData's own version.
    runtime->GetSocialUserData()->KQSocialUserData::SetCurrentUserId("me");
    // Forgets what was tracked during the setup, so a test finds just its own events.
    m_kTracked.ids.clear();
}

void FriendRequestStage::friends(const std::vector<Friend>& list) {
    Json::Value reply(Json::arrayValue);
    for (const Friend& f : list) {
        std::string name = f.id;
        // "ann" becomes "Ann". The id must not be empty.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        parts->socialManager->friends[f.id] =
            std::make_shared<FakeSocialUser>(f.id, name, f.installed);
        // A friend without the game is known to the network but has no record in the server's
        // answer.
        if (!f.installed) {
            continue;
        }
        Json::Value scores;
        scores["current_level"] = f.level;
        scores["high_scores"] = Json::objectValue;
        Json::Value record;
        record["user_facebook_id"] = f.id;
        // The scores go into the record as JSON text, not as a nested object.
        record["user_level_scores"] = Json::FastWriter().write(scores);
        reply.append(record);
    }
    // Without friends the question would not go out.
    if (list.empty()) {
        parts->socialManager->friends["outsider"] =
            std::make_shared<FakeSocialUser>("outsider", "Outsider", false);
    }
    // The qualified call runs the manager's real initialization, which sends the query answered
    // below.
    parts->socialManager->KQSocialManager::InitializeIdsOfSocialUsers(nullptr);
    const auto queries = network->requestsTo("user/query");
    ASSERT_FALSE(queries.empty());
    queries.back().completion(true, reply);
    // The same answer also feeds the score record, which holds the friends' levels.
    gameData->UpdateUserScores(reply);
}

// A later match replaces an earlier one. A line equal to the prefix gives an empty string, unlike
// "-" for no match.
std::string FriendRequestStage::lastRequest(const std::string& prefix) const {
    std::string found = "-";
    for (const std::string& line : *parts->journal) {
        if (line.starts_with(prefix)) {
            found = line.substr(prefix.size());
        }
    }
    return found;
}

void FriendRequestStage::tapOn(engine::Node* node) {
    // The middle is taken in the node's own coordinates and then turned into world coordinates,
    // where the tap takes place.
    const engine::Size size = node->contentSize();
    tap(node->toWorld({size.width / 2, size.height / 2}));
}

int FriendRequestStage::transactions() const {
    return KQViewManagerImpl::GetInstance()->GetTransactionCount();
}

std::string FriendRequestStage::text(KQCCBAnimNode* row, const std::string& part) {
    return row->GetNodeHelper().GetVarAs<engine::SystemFontLabel>(part)->string();
}

bool FriendRequestStage::shown(KQCCBAnimNode* row, const std::string& part) {
    return row->GetNodeHelper().GetVar(part)->isVisible();
}

}  // namespace view_testing
