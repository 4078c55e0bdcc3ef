/*
 * Sets up a logged-in player "me" whose friends, scores and invitations run through the game's own
 * logic on top of a recording network. The constructor swaps in the parts, SetUp opens the scene
 * and logs in, and friends() then plays the server's answer and passes the result on to the
 * invitation logic. The file helpers redirect asset reads to a shadow tree, so they must run
 * before the dialog or row in question is loaded.
 */
#include "SocialDialogStage.h"

#include <json/json.h>

#include <filesystem>

#include "Classes/MatchKernel/Runtime/Session/KQInviteFriendLogicImpl.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "engine/FileUtils.h"
#include "support/Social/FakeSocialUser.h"

namespace view_testing {

namespace {

// Passed on as a function, so the manager is looked up when the invitation logic asks for it;
// without a runtime the answer is null.
std::shared_ptr<KQSocialManager> RuntimeSocialManager() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    return runtime ? runtime->GetSocialManager() : nullptr;
}

// The recording parts with the game's own invitation logic.
class InvitingParts : public testing_support::FakeRuntimeParts {
public:
    std::shared_ptr<KQInviteFriendLogic> CreateInviteFriendLogic() override {
        return std::make_shared<KQInviteFriendLogicImpl>(RuntimeSocialManager);
    }
};

}  // namespace

SocialDialogStage::SocialDialogStage() {
    parts = std::make_shared<InvitingParts>();
    // The lambda looks the runtime up at each call and dereferences it unchecked, so a runtime
    // must exist by the time levels are asked for.
    gameData = std::make_shared<KQSocialGameDataImpl>(
        [] { return KQGameRuntimeImpl::GetExistingInstance()->GetLevelLogic(); });
    parts->socialGameData = gameData;
}

void SocialDialogStage::SetUp() {
    MetaDialogStage::SetUp();
    open();
    LogInSocial("me");
    parts->socialManager->currentUser =
        std::make_shared<testing_support::FakeSocialUser>("me", "Mia");
    runtime->GetUserData()->SetSocialUserId("me");
    gameData->Init("me", runtime->GetUserData());
    runtime->GetSocialUserData()->KQSocialUserData::SetCurrentUserId("me");
}

void SocialDialogStage::friends(const std::vector<std::pair<std::string, std::string>>& all,
                                const std::vector<std::string>& players) {
    for (const auto& [id, name] : all) {
        parts->socialManager->friends[id] =
            std::make_shared<testing_support::FakeSocialUser>(id, name, false);
    }
    Json::Value reply(Json::arrayValue);
    for (const std::string& id : players) {
        Json::Value record;
        record["user_facebook_id"] = id;
        record["user_level_scores"] = R"({"current_level": 3, "high_scores": {}})";
        reply.append(record);
    }
    // The qualified calls run KQSocialManager's own code even where the recording class overrides
    // it. The request this sends is the last "user/query", answered by hand below.
    parts->socialManager->KQSocialManager::InitializeIdsOfSocialUsers(nullptr);
    const auto queries = network->requestsTo("user/query");
    ASSERT_FALSE(queries.empty());
    queries.back().completion(true, reply);
    gameData->UpdateUserScores(reply);
    std::vector<std::string> notInGame;
    parts->socialManager->KQSocialManager::GetIdsOfSocialUsersNotInGame(notInGame);
    // Friends missing from the reply count as not in the game: with Ann and Bob as friends and
    // only Ann in players, both lists hold Bob.
    parts->socialManager->notInGameIds = notInGame;
    parts->socialManager->invitableIds = notInGame;
    // Told last, when the friend lists and scores it may read are filled.
    runtime->GetInviteFriendLogic()->onLogin();
    runtime->GetInviteFriendLogic()->onSocialDataUpdated();
}

bool SocialDialogStage::waiting() const {
    return m_pScene->isWaitingLayerShowing();
}

void SocialDialogStage::useRowFileWithout(const std::string& file, const std::string& member) {
    useFileInstead(file, fileWithout(file, member));
}

void SocialDialogStage::useFileInstead(const std::string& file, const std::string& replacement) {
    namespace fs = std::filesystem;
    engine::FileUtils& files = engine::FileUtils::shared();
    const fs::path root(KQ_DEMO_ASSET_ROOT);
    const fs::path shadow =
        fs::path(files.writablePath()) / ("tree-with-" + fs::path(replacement).filename().string());
    fs::create_directories(shadow);
    // "respub" is searched first; the demo tree keeps none of its own.
    ASSERT_FALSE(fs::exists(root / "respub"));
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        // Links stand in for the demo tree's entries, so only the replaced file is a real copy,
        // placed under "respub" where it is found first.
        fs::create_symlink(entry.path(), shadow / entry.path().filename());
    }
    const fs::path copy = shadow / "respub" / file;
    fs::create_directories(copy.parent_path());
    fs::copy_file(replacement, copy);
    ASSERT_TRUE(files.setAssetRoot(shadow.string()));
    // Graphs read before would be handed out again.
    KQCCBCache::ClearCache();
}

}  // namespace view_testing
