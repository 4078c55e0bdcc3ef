// The share dialogs' fatal paths on copies of their demo files: each required member of the
// congratulation named by its text, the first in the checking order when several are
// missing; the congratulation without a game scene; the beaten-friend dialog with a side's
// avatar lacking its photo.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Dialogs/KQBeatFriendLayer.h"
#include "Classes/View/Dialogs/KQCongratulationLayer.h"
#include "MetaDialogStage.h"
#include "engine/FileUtils.h"
#include "support/Fatal.h"
#include "support/Social/FakeSocialUser.h"

namespace {

// The members of the congratulation in the order they are checked.
const char* const kCongratulationMembers[] = {
    "m_pBalloonEventRank",   "m_pWeekEventClear",      "m_pWeekEventRank",
    "m_pBalloonRewardLabel", "m_pWeekEventClearLabel", "m_pWeekEventRankLabel",
};

std::string Read(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text with each quoted name in `from` replaced by the one at the same place in `to`.
std::string Replaced(std::string text, const std::vector<std::string>& from,
                     const std::vector<std::string>& to) {
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::string quoted = "\"" + from[i] + "\"";
        const std::size_t at = text.find(quoted);
        EXPECT_NE(at, std::string::npos) << from[i];
        if (at != std::string::npos) {
            text.replace(at, quoted.size(), "\"" + to[i] + "\"");
        }
    }
    return text;
}

class KQShareDialogFatalsTest : public view_testing::MetaDialogStage {
protected:
    // The demo file rewritten into the writable folder under the name; its path.
    static std::string writeCopy(const std::string& demoFile, const std::string& name,
                                 const std::vector<std::string>& from,
                                 const std::vector<std::string>& to) {
        const std::string path = engine::FileUtils::shared().writablePath() + name;
        std::ofstream(path) << Replaced(Read(std::string(KQ_DEMO_ASSET_ROOT) + "/" + demoFile),
                                        from, to);
        return path;
    }
    static std::string withoutMembers(const std::vector<std::string>& members) {
        std::vector<std::string> gone;
        for (const std::string& member : members) {
            gone.push_back(member + "Gone");
        }
        return writeCopy(KQCongratulationLayer::kFileName, "EventShareWithout.ccbi", members, gone);
    }
};

TEST_F(KQShareDialogFatalsTest, ACongratulationWithoutAMemberIsFatalByItsName) {
    open();
    for (const char* member : kCongratulationMembers) {
        EXPECT_FATAL(m_pScene->loadFromFile(withoutMembers({member})),
                     std::string(member) + " must be valid!");
    }
}

TEST_F(KQShareDialogFatalsTest, ACongratulationWithoutSeveralMembersNamesTheFirstChecked) {
    open();
    EXPECT_FATAL(m_pScene->loadFromFile(withoutMembers(
                     {"m_pWeekEventRankLabel", "m_pWeekEventRank", "m_pWeekEventClear"})),
                 "m_pWeekEventClear must be valid!");
}

TEST_F(KQShareDialogFatalsTest, ACongratulationWithoutAGameSceneIsFatal) {
    EXPECT_FATAL(KQCongratulationLayer::Create(0, "T", "post"), "EventShare.ccb load failed!");
}

TEST_F(KQShareDialogFatalsTest, ABeatenFriendSideWhoseAvatarHasNoPhotoIsFatal) {
    open();
    LogInSocial("me");
    parts->socialManager->currentUser =
        std::make_shared<testing_support::FakeSocialUser>("me", "Mia");
    parts->socialManager->friends["ann"] =
        std::make_shared<testing_support::FakeSocialUser>("ann", "Ann");
    const std::string avatar = writeCopy("ccbanim/BeatAvatar.ccbi", "BeatAvatarWithoutPhoto.ccbi",
                                         {"Photo"}, {"PhotoGone"});
    const struct {
        const char* side;
        const char* fatal;
    } cases[] = {{"m_pAvatar1", "Photo1 is null"}, {"m_pAvatar2", "Photo2 is null"}};
    for (const auto& c : cases) {
        // The side's sub-file points at the avatar without its photo; the dialog read from
        // that copy is the one the scene's cache hands out.
        std::string dialogFile =
            Read(std::string(KQ_DEMO_ASSET_ROOT) + "/" + KQBeatFriendLayer::kFileName);
        const std::string member = "\"name\": \"" + std::string(c.side) + "\"";
        const std::size_t at = dialogFile.find(member);
        ASSERT_NE(at, std::string::npos) << c.side;
        const std::size_t file = dialogFile.rfind("\"ccbanim/BeatAvatar.ccbi\"", at);
        ASSERT_NE(file, std::string::npos) << c.side;
        dialogFile.replace(file, std::string("\"ccbanim/BeatAvatar.ccbi\"").size(),
                           "\"" + avatar + "\"");
        const std::string path = engine::FileUtils::shared().writablePath() + c.side + ".ccbi";
        std::ofstream(path) << dialogFile;
        EXPECT_FATAL(
            {
                m_pScene->setCachedObject(m_pScene->loadFromFile(path),
                                          KQBeatFriendLayer::kFileName);
                KQBeatFriendLayer::Show({"ann"}, 1, 10, 9, nullptr);
            },
            c.fatal);
    }
}

}  // namespace
