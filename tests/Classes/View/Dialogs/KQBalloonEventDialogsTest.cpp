// The balloon event's dialogs on the game's own balloon logic and a loopback event server:
// the welcome's reward bar and collect texts (only the tiers the description holds), its guest
// rows and the real top three, the rank list's rules and friends, and the level end granting
// one tier per reward box with an upload after each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Dialogs/KQBalloonEventLevelFailLayer.h"
#include "Classes/View/Dialogs/KQBalloonEventWelcomeLayer.h"
#include "Classes/View/Dialogs/KQBalloonRankLayer.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQLabel.h"
#include "EventStage.h"
#include "engine/nodes/NinePatch.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Fatal.h"

namespace {

using Balloon = KQBalloonEventLogicImpl;

constexpr engine::Point kBoxOk{160, 120};
constexpr engine::Point kBoxClose{290, 440};
const std::vector<int32_t> kThresholds{100, 200, 300};
// Crystals, an item, and two rewards in one.
const std::vector<int32_t> kRewards{18, 106, 203};

// Each case must load a balloon description before it opens the welcome, since the bar and the
// texts are worked out from its thresholds.
class KQBalloonEventDialogsTest : public view_testing::EventStage {
protected:
    // Score and rewarded tiers are written first, then the dialog is refreshed. It is pushed on
    // the first call only, so later calls test the same dialog taking on new values, and a pointer
    // kept from an earlier call stays good.
    KQBalloonEventWelcomeLayer* welcome(int32_t score, int32_t rewarded) {
        user().SetBalloonEventScore(score);
        user().SetBalloonEventRewarded(rewarded);
        if (!m_pWelcome) {
            m_pWelcome = pushAs<KQBalloonEventWelcomeLayer>("EventBalloons.ccbi");
        }
        m_pWelcome->UpdateUI(true);
        return m_pWelcome;
    }
    // The marker's centre from the bar's left end.
    float markerX(int tier) const {
        // The marker's position is taken as its left edge, so half its width is added to reach the
        // centre. Subtracting the bar's own position makes the result comparable with the bar's
        // width.
        const KQBalloonRewardBar& bar = m_pWelcome->GetRewardBar();
        engine::Node* marker = bar.GetMarker(tier);
        return marker->position().x + marker->contentSize().width / 2 - bar.GetBar()->position().x;
    }
    KQBalloonEventWelcomeLayer* m_pWelcome = nullptr;
};

// The full width of 320 stands for 330 points, a tenth above the last threshold of 300. A score of
// 165 thus fills 160, and 400 stops at 320. A score of 1 would fill less than one unit, so the
// width is held at 16; at 0 the bar keeps that width but is hidden.
TEST_F(KQBalloonEventDialogsTest, TheBarSpansATenthMoreThanTheLastThreshold) {
    loadBalloon(balloonDesc(kThresholds, kRewards));
    struct Case {
        int32_t score;
        bool shown;
        float width;
    };
    for (const Case& c :
         {Case{0, false, 16}, Case{1, true, 16}, Case{165, true, 160}, Case{400, true, 320}}) {
        const KQBalloonRewardBar& bar = welcome(c.score, 0)->GetRewardBar();
        EXPECT_EQ(bar.GetBar()->isVisible(), c.shown) << c.score;
        EXPECT_NEAR(bar.GetBar()->preferredSize().width, c.width, 0.01) << c.score;
    }
    // Markers use the same scale as the bar: 100 / 330 x 320 = 96.97 and 300 / 330 x 320 = 290.91.
    EXPECT_NEAR(markerX(0), 96.97f, 0.01);
    EXPECT_NEAR(markerX(2), 290.91f, 0.01);
    EXPECT_EQ(m_pWelcome->GetRewardBar().GetThresholdLabel(1)->getString(), "200");
}

// The number is the next unrewarded tier's threshold less the score: 100 - 40 = 60 with nothing
// rewarded, then 300 - 250 = 50 with two tiers rewarded.
TEST_F(KQBalloonEventDialogsTest, TheCollectTextsNameWhatTheNextTierNeeds) {
    loadBalloon(balloonDesc(kThresholds, kRewards));
    KQBalloonEventWelcomeLayer* dialog = welcome(40, 0);
    EXPECT_EQ(text(dialog, "m_pCollectLabel1"), "Collect 60 more");
    EXPECT_EQ(text(dialog, "m_pCollectLabel2"), "to get next reward!");
    EXPECT_EQ(text(dialog, "m_pScoreLabel"), "40");
    welcome(250, 2);
    EXPECT_EQ(text(dialog, "m_pCollectLabel1"), "Collect 50 more");
    // Tiers count from 0, so two rewarded tiers tick 0 and 1 and leave 2 open.
    EXPECT_TRUE(dialog->GetRewardBar().GetTick(1)->isVisible());
    EXPECT_FALSE(dialog->GetRewardBar().GetTick(2)->isVisible());
    // With all three tiers rewarded there is no next threshold to count down to, and both labels
    // change to the general text.
    welcome(350, 3);
    EXPECT_EQ(text(dialog, "m_pCollectLabel1"), "Collect balloons as");
    EXPECT_EQ(text(dialog, "m_pCollectLabel2"), "many as you can!");
}

TEST_F(KQBalloonEventDialogsTest, OnlyTheTiersTheDescriptionHoldsAreShown) {
    struct Case {
        std::vector<int32_t> thresholds;
        int markers;
    };
    // An empty list, a zero threshold and a list with a negative entry all show no tier; in the
    // third, the valid 50 is not shown either. One dialog goes through all the cases, so the last
    // also proves that hidden markers come back.
    for (const Case& c : {Case{{}, 0}, Case{{0}, 0}, Case{{50, -1}, 0}, Case{{100, 200}, 2}}) {
        // The single reward stays the same throughout, yet the last case shows two markers: their
        // number follows the thresholds.
        loadBalloon(balloonDesc(c.thresholds, {18}));
        const KQBalloonRewardBar& bar = welcome(150, 1)->GetRewardBar();
        EXPECT_EQ(bar.GetBar()->isVisible(), c.markers > 0) << c.thresholds.size();
        for (int tier = 0; tier < KQBalloonRewardBar::kTiers; ++tier) {
            EXPECT_EQ(bar.GetMarker(tier)->isVisible(), tier < c.markers) << tier;
            EXPECT_EQ(bar.GetThresholdLabel(tier)->isVisible(), tier < c.markers) << tier;
        }
        if (c.markers == 2) {
            // With two tiers the scale ends at 220, so the second marker stands at 200 / 220 x 320
            // = 290.91, where the third stands with three tiers. The text counts 200 - 150 = 50.
            EXPECT_NEAR(markerX(1), 290.91f, 0.01);
            EXPECT_EQ(text(m_pWelcome, "m_pCollectLabel1"), "Collect 50 more");
        } else {
            EXPECT_EQ(text(m_pWelcome, "m_pCollectLabel1"), "Collect balloons as");
        }
    }
}

TEST_F(KQBalloonEventDialogsTest, GuestRowsGiveWayToTheWorldsTopPlayers) {
    loadBalloon(balloonDesc(kThresholds, kRewards));
    logInBalloon(R"({"iSelfRank": 2})");
    Json::Value page;
    ParseJsonText(R"({"list": [{"userId": "a", "score": 70}, {"userId": "me", "score": 90}],
                      "selfRank": 1})",
                  page, false);
    // The reply is in place before the dialog is pushed, so the list can be answered whenever it
    // is asked for. Until the answer arrives the rows show the guests checked below.
    m_kServer.reply("/balloon/ranklist", testing_support::LoopbackServer::Envelope(page));
    KQBalloonEventWelcomeLayer* dialog = pushAs<KQBalloonEventWelcomeLayer>("EventBalloons.ccbi");
    EXPECT_EQ(text(dialog->GetRankItem(0), "Name"), "Hippo");
    EXPECT_EQ(text(dialog->GetRankItem(0), "Score"), "500");
    EXPECT_EQ(text(dialog->GetRankItem(2), "Rank"), "3");
    ASSERT_TRUE(
        until([this] { return balloon().GetWorldRecords().GetDataByProgress().size() == 2; }));
    // The records have arrived in the logic, but the rows get time to pick them up before they are
    // read.
    second();
    // The server sent 70 before 90, so the rows are ordered by score and not as received. The
    // records hold no name, hence the loading text.
    EXPECT_EQ(text(dialog->GetRankItem(0), "Score"), "90");
    EXPECT_EQ(text(dialog->GetRankItem(0), "Name"), "Loading...");
    EXPECT_EQ(text(dialog->GetRankItem(1), "Score"), "70");
    // Two records fill two rows. The third is hidden and does not keep its guest.
    EXPECT_FALSE(dialog->GetRankItem(2)->isVisible());
    EXPECT_TRUE(shows(dialog->GetRankItem(0), "H1"));
    EXPECT_FALSE(shows(dialog->GetRankItem(1), "H1"));
}

// Adds what a level end needs: a logged-in player, a server that answers score uploads, and the
// balloon level started before the dialog opens.
class KQBalloonEventLevelFailLayerTest : public KQBalloonEventDialogsTest {
protected:
    void SetUp() override {
        KQBalloonEventDialogsTest::SetUp();
        loadBalloon(balloonDesc(kThresholds, kRewards));
        logInBalloon(R"({"iSelfRank": 12})");
        m_kServer.reply("/balloon/savescore",
                        testing_support::LoopbackServer::Envelope(Json::Value(Json::objectValue)));
        ASSERT_TRUE(m_pRuntime->StartLevelByID(balloon().GetBalloonLevelID()));
        track({KQBalloonEventLevelFailLayer::kTrackRewardShared,
               KQBalloonEventLevelFailLayer::kTrackRewardNotShared});
    }
    // The upload counts as finished when the logic is back in its logged-in state. The cases wait
    // for this before counting requests or moving on to the next box.
    bool uploadDone() {
        return until([this] { return balloon().GetState() == Balloon::kStateLoggedIn; });
    }
};

// A score of 250 reaches the tiers at 100 and 200 but not 300, so exactly two boxes come, one
// after the other.
TEST_F(KQBalloonEventLevelFailLayerTest, EachTierReachedComesInABoxOfItsOwnWithAnUploadAfterIt) {
    user().SetBalloonEventScore(250);
    user().SetBalloonEventRewarded(0);
    push("EventBalloonsLevelFailLayer.ccbi");
    EXPECT_EQ(top(), "EventBalloonsLevelFailLayer.ccbi");
    second();
    EXPECT_EQ(top(), "EventballoonRewards.ccbi");
    // The tier is already recorded while its box is still open, before the player presses
    // anything.
    EXPECT_EQ(user().GetBalloonEventRewarded(), 1);
    ASSERT_TRUE(uploadDone());
    EXPECT_EQ(requestsTo("/balloon/savescore"), 1u);
    frames(kAppearFrames);
    tap(kBoxClose);  // no share
    EXPECT_EQ(top(), "EventballoonRewards.ccbi");
    EXPECT_EQ(user().GetBalloonEventRewarded(), 2);
    ASSERT_TRUE(uploadDone());
    EXPECT_EQ(requestsTo("/balloon/savescore"), 2u);
    frames(kAppearFrames);
    tap(kBoxOk);  // the reward shared
    EXPECT_EQ(top(), "EventBalloonsLevelFailLayer.ccbi");
    // The ids come in the order of the taps: first the box closed without sharing, then the shared
    // one.
    EXPECT_EQ(tracked(), (std::vector<std::string>{"10038", "10037"}));
    ASSERT_EQ(parts->socialManager->postCompletions.size(), 1u);
    // The scene stays in its waiting state until the post is answered, so the completion has to be
    // called by hand here.
    EXPECT_TRUE(m_pScene->waiting);
    parts->socialManager->postCompletions[0](true);
    EXPECT_FALSE(m_pScene->waiting);
    // The score reaches no third tier: no more boxes.
    second();
    EXPECT_EQ(top(), "EventBalloonsLevelFailLayer.ccbi");
    EXPECT_EQ(user().GetBalloonEventRewarded(), 2);
}

TEST_F(KQBalloonEventLevelFailLayerTest, ALateShareLeavesOnlyThisDialog) {
    // Below the first threshold of 100, so no reward box covers the share button.
    user().SetBalloonEventScore(50);
    push("EventBalloonsLevelFailLayer.ccbi");
    second();
    tap({110, 120});  // share the result
    ASSERT_EQ(parts->socialManager->postCompletions.size(), 1u);
    // Another dialog comes on top while the post is still unanswered. The answer must remove the
    // level end from beneath it, so the whole stack is searched and not just its top.
    push("EventRank.ccbi");
    parts->socialManager->postCompletions[0](true);
    const std::vector<std::string> files = stack();
    EXPECT_EQ(std::count(files.begin(), files.end(), "EventBalloonsLevelFailLayer.ccbi"), 0);
    EXPECT_NE(std::count(files.begin(), files.end(), "EventRank.ccbi"), 0);
}

TEST_F(KQBalloonEventLevelFailLayerTest, AnOkWhileAnotherDialogIsOnTopIsFatal) {
    push("EventBalloonsLevelFailLayer.ccbi");
    auto* dialog = dynamic_cast<KQBalloonEventLevelFailLayer*>(m_pScene->getTopDialog());
    ASSERT_NE(dialog, nullptr);
    push("EventRank.ccbi");
    // The handler is called directly, since the point of the case is an OK that arrives while its
    // dialog is covered.
    EXPECT_FATAL(dialog->onOk(nullptr), "It must be on top dialog");
}

TEST_F(KQBalloonEventDialogsTest, TheRankListsRulesShowTheFiveBracketsCrystals) {
    loadBalloon(balloonDesc(kThresholds, kRewards));
    logInBalloon(R"({"iSelfRank": 7})", R"([{"userId": "f1", "score": 30}])");
    auto* rank = pushAs<KQBalloonRankLayer>("EventRankBalloons.ccbi");
    EXPECT_EQ(text(rank, "m_pRankLabel"), "7th");
    // Only the fixed first eight characters are compared, because the time left after them
    // changes.
    EXPECT_EQ(text(rank, "m_pTitleLabel").substr(0, 8), "Ends in ");
    tap({160, 100});
    ASSERT_EQ(top(), "EventRankRewardsBalloons.ccbi");
    KQCCBDialog* rules = m_pScene->getTopDialog();
    const char* crystals[] = {"500", "300", "200", "100", "50"};
    for (int bracket = 0; bracket < 5; ++bracket) {
        EXPECT_EQ(text(rules, "m_pRewardLabel" + std::to_string(bracket + 1)), crystals[bracket]);
    }
}

TEST_F(KQBalloonEventDialogsTest, TheFriendsTabListsThePlayerAmongHisFriendsByScore) {
    loadBalloon(balloonDesc(kThresholds, kRewards));
    // The player's 40 comes from his own record, while the friends' scores come from the login
    // answer. The list has to merge the two sources, which puts him between 90 and 30.
    user().SetBalloonEventScore(40);
    logInBalloon(R"({"iSelfRank": 7})",
                 R"([{"userId": "f1", "score": 30}, {"userId": "f2", "score": 90}])");
    auto* rank = pushAs<KQBalloonRankLayer>("EventRankBalloons.ccbi");
    tap({190, 400});
    second();
    const std::vector<KQCCBAnimNode*>& rows = rank->GetRows().GetRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(text(rows[0], "Score"), "90");
    EXPECT_EQ(text(rows[1], "Score"), "40");
    EXPECT_TRUE(shows(rows[1], "Me"));
    EXPECT_EQ(text(rows[2], "Rank"), "3");
    EXPECT_TRUE(shows(rows[2], "H3"));
}

}  // namespace
