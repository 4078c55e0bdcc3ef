// Every live-event dialog from its demo file on the demo data with the game's own event logics:
// each opens and closes by its close item and by the back key with no fatal line; and, by a
// manifest of each dialog's required members, its file without any one of them ends the
// process with "Miss control!".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventStage.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using view_testing::MissingMember;

struct DialogCase {
    const char* file;
    // The top of the stack once it closed: the level end leads back to the balloon welcome.
    const char* after;
};

class KQEventDialogsTableTest : public view_testing::EventStage,
                                public testing::WithParamInterface<DialogCase> {};

TEST_P(KQEventDialogsTableTest, OpensFromItsDemoFileAndClosesByItsCloseItemAndTheBackKey) {
    LogInSocial("me");
    testing_support::LogCapture log;
    const engine::Point closeItem{290, 440};
    openAndCloseBothWays({GetParam().file, closeItem, true, GetParam().after});
    EXPECT_FALSE(log.contains("Error: "));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, KQEventDialogsTableTest,
    testing::Values(DialogCase{"EventBalloons.ccbi", "-"},
                    DialogCase{"EventRankBalloons.ccbi", "-"},
                    DialogCase{"EventBalloonsLevelFailLayer.ccbi", "EventBalloons.ccbi"},
                    DialogCase{"EventWelcome.ccbi", "-"}, DialogCase{"EventRank.ccbi", "-"},
                    DialogCase{"EventBeat.ccbi", "-"}),
    view_testing::NameByFile());

std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) {
        names.push_back(prefix + std::to_string(n));
    }
    return names;
}

// The members of the balloon reward bar, in both balloon dialogs.
std::vector<std::string> BarMembers() {
    std::vector<std::string> members{"m_pStarProgressSprite"};
    for (const char* prefix :
         {"m_pRewardItem", "m_pRewardItemChecked", "m_pRewardLabel", "m_pRewardBars"}) {
        for (const std::string& name : Numbered(prefix, 3)) {
            members.push_back(name);
        }
    }
    for (const char* prefix : {"m_pRewardIcons", "m_pRewardNum"}) {
        for (const std::string& name : Numbered(prefix, 4)) {
            members.push_back(name);
        }
    }
    return members;
}

std::vector<MissingMember> MissingCases() {
    std::vector<std::string> welcome{
        "m_pTimeLabel",      "m_pPlayTimeLabel", "m_pPlayTimesLabel", "m_pUserRankLabel",
        "m_pScoreLabel",     "m_pCrystalLabel",  "m_pFreeInLabel",    "m_pCollectLabel1",
        "m_pCollectLabel2",  "m_pRankItem1",     "m_pRankItem2",      "m_pRankItem3",
        "m_pTimeToBuyNode",  "m_pFreeInNode",    "m_pCheckRankNode",  "m_pLastRankNode",
        "m_pStartLevelNode", "m_pBuyLevelNode",  "m_pLoginNode",      "m_pBuyLevelBtn"};
    std::vector<std::string> levelEnd{"m_pUserRankLabel", "m_pScoreLabel", "m_pBaloonCollectLabel"};
    for (const std::string& member : BarMembers()) {
        welcome.push_back(member);
        levelEnd.push_back(member);
    }
    return view_testing::EachMissingMember({
        {"EventBalloons.ccbi", welcome},
        {"EventBalloonsLevelFailLayer.ccbi", levelEnd},
        {"EventRankBalloons.ccbi",
         {"m_pScroll", "m_pTopButton", "m_pFriendButton", "m_pRankLabel", "m_pTitleLabel"}},
        {"EventRank.ccbi",
         {"m_pScroll", "m_pScoreLabel", "m_pRankLabel", "m_pTopButton", "m_pFriendButton",
          "m_pArrowUp", "m_pArrowDown", "m_pTitleLabel"}},
        {"EventWelcome.ccbi",
         {"m_pLoginNode", "m_pLogoutNode", "m_pLastEventNode", "m_pRankItem1", "m_pRankItem2",
          "m_pRankItem3", "m_pTitleLabel"}},
        {"EventBeat.ccbi",
         {"m_pAvatar1", "m_pAvatar2", "m_pName1Label", "m_pName2Label", "m_pRank1Label",
          "m_pRank2Label", "m_pScore1Label", "m_pScore2Label", "m_pCountLabel"}},
        {"EventMapUILayer.ccbi",
         {"m_pItemLabel1", "m_pItemLabel2", "m_pItemLabel3", "m_pMailNumNode", "m_pMailNumLabel",
          "m_pWaitingNode", "m_pFailedNode", "m_pScoreLabel", "m_pRankLabel", "m_pRetryButton"}},
    });
}

class KQEventDialogsMissingTest : public view_testing::EventStage,
                                  public testing::WithParamInterface<MissingMember> {};

TEST_P(KQEventDialogsMissingTest, AFileWithoutARequiredMemberIsFatalNamingIt) {
    EXPECT_DEATH(loadWithout(GetParam().file, GetParam().member),
                 "Assertion failed: " + GetParam().member + ":0(.|\n)*Error: Miss control!");
}

INSTANTIATE_TEST_SUITE_P(Members, KQEventDialogsMissingTest, testing::ValuesIn(MissingCases()),
                         view_testing::NameByFileAndMember());

}  // namespace
