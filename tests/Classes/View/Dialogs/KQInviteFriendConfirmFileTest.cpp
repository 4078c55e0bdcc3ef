// The one-friend question's file must hold the question itself: a file whose root is another
// dialog ends the process with its text.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Classes/View/Dialogs/KQInviteFriendConfirmLayer.h"
#include "Classes/View/Dialogs/KQInviteFriendLayer.h"
#include "SocialDialogStage.h"
#include "engine/FileUtils.h"
#include "support/Fatal.h"

namespace {

// Copies the demo question file with its root's class changed to KQCCBDialog, puts the copy in the
// place of the real one and expects Show to end the process. Only the root class differs, so the
// failure comes from the type of the loaded root and not from a missing part.
class KQInviteFriendConfirmFileTest : public view_testing::SocialDialogStage {};

TEST_F(KQInviteFriendConfirmFileTest, AFileOfAnotherDialogIsFatal) {
    // Bob is a friend who does not play, so he is someone the question can be asked about.
    friends({{"a", "Ann"}, {"b", "Bob"}}, {"a"});
    auto* list = push<KQInviteFriendLayer>(KQInviteFriendLayer::kFileName);
    ASSERT_NE(list, nullptr);
    std::ifstream in(std::string(KQ_DEMO_ASSET_ROOT) + "/" + KQInviteFriendConfirmLayer::kFileName);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string root = "\"class\": \"KQInviteFriendConfirmLayer\"";
    const std::size_t at = text.find(root);
    // The replace below would throw on npos, so the test stops here if the demo file spells its
    // root differently.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, root.size(), "\"class\": \"KQCCBDialog\"");
    const std::string path = engine::FileUtils::shared().writablePath() + "PlainQuestion.ccbi";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before it is loaded.
    std::ofstream(path) << text;

    EXPECT_FATAL(
        {
            useFileInstead(KQInviteFriendConfirmLayer::kFileName, path);
            KQInviteFriendConfirmLayer::Show(list, 0, "b", nullptr);
        },
        "KQInviteFriendConfirm.ccbi holds no invitation question");
}

}  // namespace
