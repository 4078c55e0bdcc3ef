// The dialogs that ask friends or send them hearts, from their demo files with friends who
// play: each opens and closes by its close item (the connect prompt by Cancel) and, where it
// takes one, by the back key, with no fatal line; and, by a manifest of each dialog's required
// members, its file without any one of them ends the process with "Miss control!"; a list's
// row file without one of its parts ends it too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBCache.h"
#include "FriendRequestStage.h"
#include "engine/FileUtils.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using view_testing::MissingMember;

struct DialogCase {
    const char* file;
    const char* className;
    engine::Point close;
    bool backCloses;
};

const DialogCase kDialogs[] = {
    {"Askforhelp.ccbi", "KQAskForHelpLayer", {290, 410}, false},
    {"Askfriends.ccbi", "KQAskFriendLayer", {210, 200}, false},
    {"AskFriendsForHearts.ccbi", "KQAskFriendsForHeartsLayer", {290, 410}, true},
    {"Sendhearts.ccbi", "KQSendHeartsLayer", {290, 410}, false},
    {"SendHeart.ccbi", "KQSendHeartLayer", {290, 410}, true},
};

class KQFriendRequestDialogsTableTest : public view_testing::FriendRequestStage,
                                        public testing::WithParamInterface<DialogCase> {};

TEST_P(KQFriendRequestDialogsTableTest, OpensFromItsDemoFileAndClosesByItsCloseItemAndTheBackKey) {
    const DialogCase& c = GetParam();
    friends({{"ann", 3}, {"bob", 5}, {"cid", 1, false}});
    testing_support::LogCapture log;
    openAndCloseBothWays({c.file, c.close, c.backCloses, "-", c.className});
    EXPECT_FALSE(log.contains("Error: "));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, KQFriendRequestDialogsTableTest, testing::ValuesIn(kDialogs),
                         view_testing::NameByFile());

std::vector<std::string> Rows(int count) {
    std::vector<std::string> members{"m_pSelectAll"};
    for (int row = 1; row <= count; ++row) {
        members.push_back("m_pFriend" + std::to_string(row));
    }
    return members;
}

// Each dialog's required members.
std::vector<MissingMember> MissingCases() {
    return view_testing::EachMissingMember({
        {"Askforhelp.ccbi", Rows(8)},
        {"Sendhearts.ccbi", Rows(12)},
        {"AskFriendsForHearts.ccbi", {"m_pScroll"}},
        {"SendHeart.ccbi", {"m_pScrollNode"}},
    });
}

class KQFriendRequestDialogsMissingTest : public view_testing::FriendRequestStage,
                                          public testing::WithParamInterface<MissingMember> {};

TEST_P(KQFriendRequestDialogsMissingTest, AFileWithoutARequiredMemberIsFatal) {
    EXPECT_FATAL(m_pScene->loadFromFile(fileWithout(GetParam().file, GetParam().member)),
                 "Miss control!");
}

INSTANTIATE_TEST_SUITE_P(Members, KQFriendRequestDialogsMissingTest,
                         testing::ValuesIn(MissingCases()), view_testing::NameByFileAndMember());

// A list's row file without one of its parts: the dialog's fill ends the process.
struct RowCase {
    const char* file;
    const char* rowFile;
    const char* part;
};

class KQFriendRequestRowsMissingTest : public view_testing::FriendRequestStage,
                                       public testing::WithParamInterface<RowCase> {};

TEST_P(KQFriendRequestRowsMissingTest, ARowFileWithoutAPartIsFatal) {
    const RowCase& c = GetParam();
    friends({{"ann", 3}});
    const std::string dialogText = engine::FileUtils::shared().readAll(c.file).value_or("");
    const std::string rowText =
        engine::FileUtils::shared().readAll(fileWithout(c.rowFile, c.part)).value_or("");
    ASSERT_FALSE(dialogText.empty());
    ASSERT_FALSE(rowText.empty());
    EXPECT_DEATH(
        {
            // Only this process sees the two files, and reads the row afresh.
            engine::FileUtils::shared().mountMemory({{c.file, dialogText}, {c.rowFile, rowText}});
            KQCCBCache::ClearCache();
            m_pScene->pushDialog(c.file);
        },
        std::string("miss var \"") + c.part + "\"");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KQFriendRequestRowsMissingTest,
    testing::Values(RowCase{"AskFriendsForHearts.ccbi", "ccbanim/FriendList.ccbi", "Name"},
                    RowCase{"AskFriendsForHearts.ccbi", "ccbanim/FriendList.ccbi", "CheckBox"},
                    RowCase{"SendHeart.ccbi", "ccbanim/kakaoSendHeartList.ccbi", "CheckNode"},
                    RowCase{"SendHeart.ccbi", "ccbanim/kakaoSendHeartList.ccbi", "Photo"}),
    [](const auto& test) {
        const std::string file = test.param.file;
        return file.substr(0, file.find('.')) + "_" + test.param.part;
    });

}  // namespace
