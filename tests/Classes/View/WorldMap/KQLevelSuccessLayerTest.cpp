// The level complete dialog on its demo file: the count-up's length and the stars on the
// rainbow, the fruit flights, the skip by a tap, the count of no length, the leaving buttons
// and the notices on the way out, and the shares and posts of a first completion.
#include <gtest/gtest.h>
#include <json/writer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Dialogs/KQBeatFriendLayer.h"
#include "Classes/View/Dialogs/KQLikeUsOnFacebookLayer.h"
#include "Classes/View/Dialogs/KQMetaDialogClasses.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/WorldMap/KQLevelFlowClasses.h"
#include "Classes/View/WorldMap/KQStartLevelLayer.h"
#include "LevelResultStage.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/nodes/ProgressNode.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeUserData.h"
#include "support/Social/FakeSocialUser.h"

namespace {

// Drives the result dialogs frame by frame at 60 frames a second. A test starts a level with a
// made-up result, opens its dialog, steps frames, taps fixed points and reads the dialog's nodes.
// What happens on the way out is read from recorders: the map's entries and delayed callbacks, the
// tracked ids, and the journal of social and reward calls. The result has to be started before its
// dialog opens, and buttons are pressed after the count has run out, because an earlier tap skips
// the count instead. The rank tests feed friends' scores through real social game data, and the
// last test opens the fail dialogs as well.
constexpr engine::Point kRetry{65, 120};
constexpr engine::Point kShare{160, 120};
// Tapped on roadblock levels too, where m_pObstacleBtnNode is shown in place of m_pNormalBtnNode,
// so a leaving button must lie under this point in both layouts.
constexpr engine::Point kNext{255, 120};
constexpr engine::Point kCloseItem{290, 400};
// Away from every button.
constexpr engine::Point kBlank{160, 200};

class KQLevelSuccessLayerTest : public view_testing::LevelResultStage {
protected:
    // Stars are numbered from 1, as in the scene file's names m_pStar1 to m_pStar3.
    static bool starShown(KQCCBDialog* dialog, int star) {
        return shown(dialog, "m_pStar" + std::to_string(star));
    }
    // Holds one child for each fruit that has not landed yet, the ones still waiting for their
    // start included.
    static engine::Node* dropNode(KQCCBDialog* dialog) {
        return dialog->GetNodeHelper().GetVar("m_pFruitDropNode");
    }
    // Counts the fruit in flight. A waiting fruit is a hidden child and a landed one is no child
    // at all, so this differs from the number of children.
    static int visibleFruit(KQCCBDialog* dialog) {
        const std::vector<engine::Node*>& fruit = dropNode(dialog)->children();
        return static_cast<int>(
            std::count_if(fruit.begin(), fruit.end(), [](auto* f) { return f->isVisible(); }));
    }
    // Runs the count-up to its end and past the timelines, so the buttons act.
    static void settle() { frames(120); }
    // Counts the journal lines that start with the prefix. rfind with position 0 can match only at
    // the start, so the same words later in a line do not count. The journal also holds lines from
    // before the step under test, so a test that needs only its own lines clears it first.
    int journalCount(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(parts->journal->begin(), parts->journal->end(),
                          [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
    // The strip of the dialog.
    static KQRankListLayer* strip(KQCCBDialog* dialog) {
        // The cast gives null when the node is missing or is not a rank list, so a wrong scene
        // file shows up as a crash in the caller and not as a wrong rank.
        return dynamic_cast<KQRankListLayer*>(dialog->GetNodeHelper().GetVar("m_pRankList"));
    }
};

// Steps to one frame before each star's moment and then one frame further: 44 + 1 = 45 frames for
// star 1 and 44 + 1 + 29 + 1 = 75 for star 2. A star that lights a frame early or late fails one
// of the two checks.
TEST_F(KQLevelSuccessLayerTest, PercentTwentyFiveCountsOneAndAQuarterSecondsAndLightsTheStarsOnIt) {
    startLevel(wonResult(200, 2, 0));
    KQLevelSuccessLayer* dialog = showSuccess();
    ASSERT_NE(dialog, nullptr);
    // A total value of 200 gives 25 percent, and 0.25 x 5, the root of 25, is 1.25 s.
    EXPECT_FLOAT_EQ(dialog->GetCountDuration(), 1.25f);
    ASSERT_NE(dialog->GetRainbow(), nullptr);
    // Star 1 at 1.25 x 15 / 25 = 0.75 s (45 frames), star 2 at 1.25 s (75 frames).
    frames(44);
    EXPECT_FALSE(starShown(dialog, 1));
    frames(1);
    EXPECT_TRUE(starShown(dialog, 1));
    EXPECT_FALSE(starShown(dialog, 2));
    frames(29);
    EXPECT_FALSE(starShown(dialog, 2));
    frames(1);
    EXPECT_TRUE(starShown(dialog, 2));
    // The rainbow stops at the result's percent, the same 25 that lights star 2, and not at 100.
    EXPECT_FLOAT_EQ(dialog->GetRainbow()->percentage(), 25);
    frames(60);
    EXPECT_FALSE(starShown(dialog, 3)) << "only the stars won light";
    EXPECT_EQ(text(dialog, "m_pScoreLabel"), "12,345");
    // A countdown below zero marks a finished count; the test of a count without length relies on
    // the same sign.
    EXPECT_LT(dialog->GetCountdown(), 0);
}

TEST_F(KQLevelSuccessLayerTest, TheCountLastsAQuarterSecondTimesTheRootOfThePercent) {
    struct Case {
        int32_t totalValue;
        float seconds;  // 0.25 x the square root of the percent
    };
    // The expected percents are 0, 15, 25, 30 and 50 for these total values. For example, 100
    // gives 15 percent, whose root is about 3.87, so the count lasts about 0.97 s or 58 frames.
    for (const Case& c :
         {Case{0, 0}, Case{100, 0.25f * std::sqrt(15.0f)}, Case{200, 1.25f},
          Case{250, 0.25f * std::sqrt(30.0f)}, Case{900, 0.25f * std::sqrt(50.0f)}}) {
        startLevel(wonResult(c.totalValue, 1, 0));
        KQLevelSuccessLayer* dialog = showSuccess();
        EXPECT_FLOAT_EQ(dialog->GetCountDuration(), c.seconds) << c.totalValue;
        // Takes the dialog away at once, so that the next case opens its own on an empty scene.
        m_pScene->popDialog();
    }
}

TEST_F(KQLevelSuccessLayerTest, CloseAsksAPlayerOfLevelTwentyToLikeThePageOnceADay) {
    const std::shared_ptr<KQUserData> user = runtime->GetUserData();
    user->SetSocialUserId("fb1");
    // The like prompt looks at how far the player has come and not at the level just won, which is
    // level 1 here.
    user->SetCurrentLevel(20, false);
    startLevel(wonResult(200, 1, 0));
    showSuccess();
    // 120 frames are enough for every count in these tests: 200 needs 75 frames, and even the 50
    // percent of a total value of 900 needs only about 106.
    settle();
    tap(kCloseItem);
    KQCCBDialog* prompt = m_pScene->getTopDialog();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetFileName(), KQLikeUsOnFacebookLayer::kFileName);
    // Opening the prompt uses up the day's turn, so the question asked again right away is
    // answered with no.
    EXPECT_FALSE(user->WillLikeUsOnFacebookDialogBePoppedUp()) << "not again today";
}

TEST_F(KQLevelSuccessLayerTest, TheScoreCountsUpLinearlyOverTheCount) {
    startLevel(wonResult(200, 1, 36));
    KQLevelSuccessLayer* dialog = showSuccess();
    EXPECT_EQ(text(dialog, "m_pScoreLabel"), "0");
    frames(38);  // about half of 75 frames
    // The label groups thousands with a comma, and stoi stops at the first character that is no
    // digit: "6,254" would be read as 6. Erasing the character at index 1 leaves "6254"; this fits
    // only a score of four digits, which half of 12,345 is.
    const int shownScore = std::stoi(text(dialog, "m_pScoreLabel").erase(1, 1));
    // After 38 of 75 frames a linear count stands near 12,345 x 38 / 75, about 6,255. The margin
    // of 300 is a little under two frames' worth, at roughly 165 a frame, so an eased curve would
    // fall outside it.
    EXPECT_GT(shownScore, 12345 / 2 - 300);
    EXPECT_LT(shownScore, 12345 / 2 + 300);
    frames(40);
    EXPECT_EQ(text(dialog, "m_pScoreLabel"), "12,345");
    EXPECT_EQ(text(dialog, "m_pRewardFruitLabel"), "36");
}

// One fruit flies for every 12 won, so 36 make three. All three are children from the start, and
// the later ones wait hidden for their turn.
TEST_F(KQLevelSuccessLayerTest, ThirtySixFruitFlyThreeAThirdOfTheCountApart) {
    startLevel(wonResult(200, 3, 36));
    KQLevelSuccessLayer* dialog = showSuccess();
    ASSERT_EQ(dropNode(dialog)->children().size(), 3u);
    // Each starts up to 10 units beside the drop node's origin, drawn from the seeded numbers.
    std::vector<float> starts;
    for (const engine::Node* fruit : dropNode(dialog)->children()) {
        EXPECT_LE(std::abs(fruit->position().x), 10) << fruit->position().x;
        EXPECT_EQ(fruit->position().y, 0);
        starts.push_back(fruit->position().x);
    }
    // Guards against one offset being drawn once and used for all the fruit.
    EXPECT_NE(starts[0], starts[1]);
    // Started at 0, 1.25 / 3 and 2.5 / 3 s (frames 0, 25 and 50 of the count), each in flight
    // for 0.4 s (24 frames) and gone when it lands.
    const struct {
        // A frame counted from the dialog's opening, not from the previous row; the loop below
        // steps only the difference.
        int frame;
        // Children of the drop node, waiting and flying together.
        size_t left;
        int flying;
    } checks[] = {{1, 3, 1},  {23, 3, 1}, {24, 2, 0}, {25, 2, 1}, {48, 2, 1},
                  {49, 1, 0}, {50, 1, 1}, {73, 1, 1}, {74, 0, 0}};
    int frame = 0;
    for (const auto& check : checks) {
        // The first fruit lands at frame 24 and the second starts at 25, so frame 24 shows nothing
        // in flight. The second lands at 25 + 24 = 49 and the third at 50 + 24 = 74, which is why
        // the rows sit on both sides of those frames.
        frames(check.frame - frame);
        frame = check.frame;
        EXPECT_EQ(dropNode(dialog)->children().size(), check.left) << "frame " << frame;
        EXPECT_EQ(visibleFruit(dialog), check.flying) << "frame " << frame;
    }
    EXPECT_TRUE(dropNode(dialog)->children().empty()) << "each fruit leaves when it lands";
}

// 11 is the largest amount that gives no flight. Level 9 then repeats the 36 fruit that make three
// flights on a normal level, so only the kind of level can be the reason that none drop.
TEST_F(KQLevelSuccessLayerTest, FruitBelowTwelveAndBossLevelsDropNone) {
    startLevel(wonResult(200, 3, 11));
    EXPECT_TRUE(dropNode(showSuccess())->children().empty());
    m_pScene->popDialog();
    startLevel(wonResult(200, 3, 36), 9);
    EXPECT_TRUE(dropNode(showSuccess())->children().empty());
}

// The boss layout has its own labels: the score goes to m_pRewardBossLabel, while m_pScoreLabel,
// part of the normal count, stays at 0 to the end.
TEST_F(KQLevelSuccessLayerTest, ABossLevelCountsTheMovesLeftDownWhileTheBossScoreCountsUp) {
    startLevel(wonResult(200, 3, 36), 9);
    KQLevelSuccessLayer* dialog = showSuccess();
    EXPECT_TRUE(shown(dialog, "m_pBossNode"));
    EXPECT_FALSE(shown(dialog, "m_pNormalNode"));
    EXPECT_EQ(text(dialog, "m_pMoveLeftLabel"), "7");
    frames(38);
    const int moves = std::stoi(text(dialog, "m_pMoveLeftLabel"));
    // Halfway through the 75 frames some of the 7 moves must be gone and some left. The bounds are
    // loose on purpose of rounding: both 3 and 4 pass.
    EXPECT_GT(moves, 0);
    EXPECT_LT(moves, 7);
    frames(40);
    EXPECT_EQ(text(dialog, "m_pMoveLeftLabel"), "0");
    EXPECT_EQ(text(dialog, "m_pRewardBossLabel"), "12,345");
    EXPECT_EQ(text(dialog, "m_pScoreLabel"), "0");
}

// Five frames leave the count far from its end, so the final values seen one frame after the tap
// can come only from the skip.
TEST_F(KQLevelSuccessLayerTest, ATapShowsTheFinalValuesOnTheNextFrame) {
    startLevel(wonResult(300, 3, 36));
    KQLevelSuccessLayer* dialog = showSuccess();
    frames(5);
    EXPECT_NE(text(dialog, "m_pScoreLabel"), "12,345");
    tap(kBlank);
    frames(1);
    EXPECT_EQ(text(dialog, "m_pScoreLabel"), "12,345");
    EXPECT_EQ(text(dialog, "m_pRewardFruitLabel"), "36");
    EXPECT_EQ(m_pScene->getTopDialog(), dialog) << "the tap presses nothing";
}

TEST_F(KQLevelSuccessLayerTest, ACountOfNoLengthShowsTheFinalScoreFruitAndStarsAtOnce) {
    // No value at all: percent 0, so the count has no length.
    startLevel(wonResult(0, 2, 24));
    // Set up before the dialog opens, so that it also catches what the opening logs. Progress
    // measured against a length of zero would be 0 / 0, which prints as nan.
    testing_support::LogCapture log;
    KQLevelSuccessLayer* dialog = showSuccess();
    EXPECT_FLOAT_EQ(dialog->GetCountDuration(), 0);
    // Checked before any frame has run: without a count the stars are lit while the dialog opens,
    // whereas the labels are read after the first frame.
    EXPECT_TRUE(starShown(dialog, 1));
    EXPECT_TRUE(starShown(dialog, 2));
    frames(1);
    EXPECT_EQ(text(dialog, "m_pScoreLabel"), "12,345");
    EXPECT_EQ(text(dialog, "m_pRewardFruitLabel"), "24");
    EXPECT_LT(dialog->GetCountdown(), 0);
    EXPECT_FALSE(log.contains("nan"));
}

TEST_F(KQLevelSuccessLayerTest, NextEntersTheMapWonWithTheFruitFlagThenTracks10004) {
    struct Case {
        std::array<int32_t, 4> fruit;
        bool rewards;
    };
    // Entry 1 alone makes the flag true with 12 fruit, and entry 0 alone leaves it false even with
    // 24, so a plain sum over the array would fail the second case.
    for (const Case& c : {Case{{0, 12, 0, 0}, true}, Case{{24, 0, 0, 0}, false}}) {
        KQLEVEL_RESULT result = wonResult(200, 1, 0);
        result.aFruitGotByStar = c.fruit;
        startLevel(result);
        // The map and the tracker outlive a pass of the loop, so they are emptied for the size and
        // last-id checks to speak of this pass.
        map.entered.clear();
        m_kTracked.ids.clear();
        showSuccess();
        settle();
        tap(kNext);
        ASSERT_EQ(map.entered.size(), 1u);
        EXPECT_EQ(map.entered[0].levelId, 1);
        EXPECT_TRUE(map.entered[0].advance);
        EXPECT_EQ(map.entered[0].won, c.rewards) << "entry 0 is not a star's fruit";
        // Looks at the last id only, so ids tracked while the dialog opened do not matter.
        EXPECT_EQ(m_kTracked.ids.back(), KQLevelSuccessLayer::kTrackNext);
        EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
        // Lets the closed dialog finish disappearing before the next pass opens another.
        frames(kDisappearFrames);
    }
}

// The back key takes the close button's way out, under the same tracking id. It differs from Next
// in advance, which is false; the fruit flag is still true, as the result carries 12 fruit.
TEST_F(KQLevelSuccessLayerTest, CloseAndTheBackKeyEnterTheMapNotWonAndTrack10007) {
    startLevel(wonResult(200, 1, 12));
    showSuccess();
    settle();
    engine::keys().pressBack();
    ASSERT_EQ(map.entered.size(), 1u);
    EXPECT_FALSE(map.entered[0].advance);
    EXPECT_TRUE(map.entered[0].won);
    EXPECT_EQ(m_kTracked.ids.back(), KQLevelSuccessLayer::kTrackClose);
}

TEST_F(KQLevelSuccessLayerTest, RetryOpensTheLevelAgainWithoutEnteringTheMap) {
    startLevel(wonResult(200, 1, 12));
    showSuccess();
    settle();
    tap(kRetry);
    EXPECT_TRUE(map.entered.empty());
    // The level is selected for playing again although the map was never entered.
    EXPECT_EQ(KQViewManagerImpl::GetCurSelLevelID(), 1);
}

TEST_F(KQLevelSuccessLayerTest, OnlyAFirstCompletionOfTheNewestLevelPosts) {
    LogInSocial("me");
    struct Case {
        int32_t stars;
        bool newest;
        const char* text;  // "" for no post
    };
    for (const Case& c : {Case{1, true, "and got 1 star!"}, Case{3, true, "and got 3 stars!"},
                          Case{2, false, ""}}) {
        if (!c.newest) {
            // Nothing sets the player back to level 1 afterwards, so the case that is not the
            // newest level has to stay last in the list.
            runtime->GetUserData()->SetCurrentLevel(2, false);
        }
        parts->journal->clear();
        startLevel(wonResult(200, c.stars, 0));
        // Makes sure the case is what it claims to be before the post is judged: level 1 counts as
        // current until the player has moved on to level 2.
        ASSERT_EQ(runtime->GetCurrentLevel()->IsCurrentLevel(), c.newest);
        showSuccess();
        settle();
        tap(kNext);
        const auto post = std::find_if(
            parts->journal->begin(), parts->journal->end(), [](const std::string& line) {
                return line.rfind("KQSocialManager::AutoPostMessage complete level", 0) == 0;
            });
        if (*c.text) {
            ASSERT_NE(post, parts->journal->end());
            EXPECT_NE(post->find(c.text), std::string::npos) << *post;
            EXPECT_NE(post->find("level_"), std::string::npos) << *post;
        } else {
            EXPECT_EQ(post, parts->journal->end());
        }
        frames(kDisappearFrames);
    }
}

TEST_F(KQLevelSuccessLayerTest, ShareOfALoggedInPlayerPostsUnderTheWaitingLayer) {
    LogInSocial("me");
    startLevel(wonResult(200, 2, 0));
    KQLevelSuccessLayer* dialog = showSuccess();
    settle();
    // Collects the results of the share events. It is created before the tap, so that no event can
    // pass before the listener stands.
    struct ShareResults : QorEventListener {
        ShareResults() {
            ListenOnEvent(KQLevelSuccessShareOpTrackingEvent::kId, [this](const QorEvent& event) {
                results.push_back(
                    dynamic_cast<const KQLevelSuccessShareOpTrackingEvent&>(event).GetResult());
            });
        }
        std::vector<std::string> results;
    } shares;
    tap(kShare);
    EXPECT_EQ(journalCount("KQSocialManager::PostGameMessage Level Completed | I just completed"),
              1);
    // The open transaction is the waiting layer; it stays until the post's completion is called,
    // which the fake leaves to the test.
    EXPECT_EQ(KQViewManagerImpl::GetInstance()->GetTransactionCount(), 1);
    EXPECT_EQ(m_kTracked.ids.back(), KQLevelSuccessLayer::kTrackShare);
    // Plays the answer of a post that did not go through. It must both take the waiting layer away
    // and report CANCEL, and the result dialog stays open for another try.
    parts->socialManager->postCompletions.front()(false);
    EXPECT_EQ(KQViewManagerImpl::GetInstance()->GetTransactionCount(), 0);
    EXPECT_EQ(shares.results, (std::vector<std::string>{"CANCEL"}));
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
}

// Nobody is logged in here, so Share has to stop at the prompt: a waiting layer opened without a
// post would have no completion to close it.
TEST_F(KQLevelSuccessLayerTest, AGuestsShareOpensTheConnectPromptAndNoWaitingLayer) {
    startLevel(wonResult(200, 2, 0));
    showSuccess();
    settle();
    tap(kShare);
    EXPECT_NE(dynamic_cast<KQAskFriendLayer*>(m_pScene->getTopDialog()), nullptr);
    EXPECT_EQ(KQViewManagerImpl::GetInstance()->GetTransactionCount(), 0);
    EXPECT_EQ(journalCount("KQSocialManager::PostGameMessage"), 0);
}

// The strip ranks the level's scores from the friends' data.
class KQLevelSuccessRankTest : public KQLevelSuccessLayerTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, so that the real game data is already among the parts when
        // the stage is built from them.
        parts->socialGameData = gameData;
        KQLevelSuccessLayerTest::SetUp();
        LogInSocial("me");
        parts->socialManager->currentUser =
            std::make_shared<testing_support::FakeSocialUser>("me", "Mia");
        parts->socialManager->friends["me"] = parts->socialManager->currentUser;
    }
    // Friends' scores on level 1 (in thousands) and the player's own.
    void scores(const std::map<std::string, int>& friends, int mine) {
        Json::Value records(Json::arrayValue);
        for (const auto& [id, score] : friends) {
            parts->socialManager->friends[id] =
                std::make_shared<testing_support::FakeSocialUser>(id, id);
            // The level scores travel as JSON text inside the JSON record: a score of 12 becomes a
            // string holding {"high_scores":{"1":12}}, not a nested object.
            Json::Value text;
            text["high_scores"]["1"] = score;
            Json::Value record;
            record["user_facebook_id"] = id;
            record["user_level_scores"] = Json::FastWriter().write(text);
            records.append(record);
        }
        // Starts the data afresh for "me", then adds the friends and at last the player. Each call
        // thus describes a whole ranking, and a test may call it again to change the order.
        gameData->Init("me", runtime->GetUserData());
        gameData->UpdateUserScores(records);
        auto me = std::make_shared<ScoredUserData>();
        me->scores[1] = mine;
        gameData->UpdatePlayerFBScore(me);
    }
    // A user whose level scores are whatever the test puts in, by level id and in thousands like
    // the friends' scores.
    class ScoredUserData : public testing_support::FakeUserData {
    public:
        std::map<int32_t, int32_t> GenLevelScoreDataMap() const override { return scores; }
        std::map<int32_t, int32_t> scores;
    };
    // The level logic is looked up when it is asked for, not here: this member is built with the
    // fixture, before SetUp has run.
    std::shared_ptr<KQSocialGameDataImpl> gameData = std::make_shared<KQSocialGameDataImpl>(
        [] { return KQGameRuntimeImpl::GetExistingInstance()->GetLevelLogic(); });
};

TEST_F(KQLevelSuccessRankTest, FirstAmongTenOrMoreListedGetsReward103OnTheMap) {
    struct Case {
        int friends;  // scoring 10 each
        int mine;
        bool reward;
    };
    // The player counts among those listed. 9 friends and he make ten, and 20 beats their 10; 8
    // friends make only nine; with a score of 5 he is listed among ten but comes last.
    for (const Case& c : {Case{9, 20, true}, Case{8, 20, false}, Case{9, 5, false}}) {
        std::map<std::string, int> friends;
        for (int i = 0; i < c.friends; ++i) {
            friends["f" + std::to_string(i)] = 10;
        }
        scores(friends, c.mine);
        map.delayed.clear();
        startLevel(wonResult(200, 1, 0));
        showSuccess();
        settle();
        tap(kNext);
        // The reward is handed to the map as a delayed callback, so the journal is emptied after
        // the tap and the callbacks are run by hand; only what they do is counted.
        parts->journal->clear();
        for (const auto& callback : map.delayed) {
            callback();
        }
        EXPECT_EQ(journalCount("KQRewardLogic::ExecuteReward 103"), c.reward ? 1 : 0)
            << c.friends << " friends, the player's score " << c.mine;
        frames(kDisappearFrames);
        // Closes whatever the way out or the callbacks opened, so that the next case starts
        // without dialogs.
        while (m_pScene->popDialog()) {
        }
    }
}

TEST_F(KQLevelSuccessRankTest, OvertakenFriendsAreToldOfAfterNext) {
    // Before the level ann led; now the player does.
    KQRankListLayer::Remember(1, {"ann", "me"});
    // 15 against 12 puts the player above ann, the reverse of the remembered order, and this makes
    // ann a passed friend.
    scores({{"ann", 12}}, 15);
    startLevel(wonResult(200, 1, 0));
    KQLevelSuccessLayer* dialog = showSuccess();
    EXPECT_EQ(strip(dialog)->GetPassedIds(), std::vector<std::string>{"ann"});
    settle();
    tap(kNext);
    auto* beat = dynamic_cast<KQBeatFriendLayer*>(m_pScene->getTopDialog());
    ASSERT_NE(beat, nullptr);
    EXPECT_EQ(beat->GetFriendIds(), (std::vector<std::string>{"ann"}));
    EXPECT_EQ(map.entered.size(), 1u);
}

// The pre-level dialog fills its strip for its level and remembers the order shown, with
// which the success dialog of the same level finds the friend the player passed.
TEST_F(KQLevelSuccessRankTest, ThePreLevelStripRemembersTheOrderTheSuccessDialogComparesWith) {
    // The remembered order is static and outlives a test, so one left by an earlier test could
    // pass for the one this strip should write.
    KQRankListLayer::ForgetRemembered();
    scores({{"ann", 12}}, 10);
    auto* before =
        dynamic_cast<KQStartLevelLayer*>(m_pScene->loadFromFile(KQStartLevelLayer::kFileName));
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(before->InitByLevel(1));
    const std::vector<std::string> order = {"ann", "me"};
    EXPECT_EQ(strip(before)->GetShownIds(), order);
    EXPECT_EQ(strip(before)->GetMyRank(), 2);
    EXPECT_EQ(KQRankListLayer::GetRememberedLevel(), 1);
    EXPECT_EQ(KQRankListLayer::GetRememberedIds(), order);
    // The friend boxes follow the strip: ann leads, and is the friend just above the player.
    EXPECT_TRUE(shown(before, "m_pNextRankNode"));
    EXPECT_EQ(text(before, "m_pNextScore"), "12,000");
    EXPECT_EQ(text(before, "m_pTopName"), "ann's Forest");
    // The pre-level dialog goes before the level starts, as it would in play; what it remembered
    // stays, being kept by the class and not by the dialog.
    before->RemoveFromParentAndCache();

    scores({{"ann", 12}}, 15);
    startLevel(wonResult(200, 1, 0));
    KQLevelSuccessLayer* dialog = showSuccess();
    EXPECT_EQ(strip(dialog)->GetPassedIds(), std::vector<std::string>{"ann"});
    // A result dialog's strip compares; it does not remember.
    EXPECT_EQ(KQRankListLayer::GetRememberedIds(), order);
}

// A player who leads the level owns it, and no friend stands above him.
TEST_F(KQLevelSuccessRankTest, ThePreLevelDialogOfALeadingPlayerShowsHisOwnForest) {
    // With 15 against 12 the player is first, so the box of the next friend has nobody to show and
    // the forest carries his own name.
    scores({{"ann", 12}}, 15);
    auto* before =
        dynamic_cast<KQStartLevelLayer*>(m_pScene->loadFromFile(KQStartLevelLayer::kFileName));
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(before->InitByLevel(1));
    EXPECT_EQ(strip(before)->GetMyRank(), 1);
    EXPECT_FALSE(shown(before, "m_pNextRankNode"));
    EXPECT_EQ(text(before, "m_pTopName"), "Mia's Forest");
    before->RemoveFromParentAndCache();
}

// Only this one name is taken out of an otherwise whole file, so the fatal message must come from
// the check of the required members.
TEST_F(KQLevelSuccessLayerTest, AFileWithoutARequiredMemberIsFatal) {
    startLevel(wonResult(200, 1, 0));
    EXPECT_FATAL(
        m_pScene->loadFromFile(fileWithout(KQLevelSuccessLayer::kFileName, "m_pFruitDropNode")),
        "Miss control!");
}

// A roadblock mission of the demo levels (level 11).
using KQLevelSuccessRoadblockTest = KQLevelSuccessLayerTest;

// Next has two effects here: the map is entered once, and the roadblock's dialog opens on top for
// level 11. The player is logged in, so the absent post is due to the kind of level and not to a
// missing login.
TEST_F(KQLevelSuccessRoadblockTest, AMissionShowsItsNameAndNoShareAndNextReopensTheRoadblock) {
    LogInSocial("me");
    std::shared_ptr<KQLevelRuntime> level = startLevel(wonResult(200, 1, 0), 11);
    ASSERT_TRUE(level->IsObstacleLevel());
    KQLevelSuccessLayer* dialog = showSuccess();
    EXPECT_EQ(text(dialog, "m_pBlockLevelLabel"), "Roadblock 10-1");
    EXPECT_FALSE(shown(dialog, "m_pLevelNumLabel"));
    EXPECT_TRUE(shown(dialog, "m_pObstacleBtnNode"));
    EXPECT_FALSE(shown(dialog, "m_pNormalBtnNode"));
    settle();
    parts->journal->clear();
    tap(kNext);
    auto* roadblock = dynamic_cast<KQObstacleLevelLayer*>(m_pScene->getTopDialog());
    ASSERT_NE(roadblock, nullptr);
    EXPECT_EQ(roadblock->GetLevelId(), 11);
    EXPECT_EQ(map.entered.size(), 1u);
    EXPECT_EQ(journalCount("KQSocialManager::AutoPostMessage"), 0) << "roadblocks post nothing";
}

TEST_F(KQLevelSuccessRoadblockTest, NextAfterTheLastMissionLeavesTheRoadblockClosed) {
    startLevel(wonResult(200, 1, 0), 11);
    showSuccess();
    settle();
    // The last mission opened the way: the level is no longer the player's current one.
    runtime->GetUserData()->SetCurrentLevel(12, false);
    // The way out reads the player's progress at the tap, not when the dialog opened, so the
    // change made just before it counts.
    tap(kNext);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_EQ(map.entered.size(), 1u);
}

struct FileCase {
    const char* file;
    const char* className;
};

class KQLevelResultFilesTest : public view_testing::LevelResultStage,
                               public testing::WithParamInterface<FileCase> {};

// Every file runs on the same won result, the fail dialogs too. A total value of 100 counts for
// about 58 frames, so after 60 the back key meets a finished count and leaves instead of skipping.
TEST_P(KQLevelResultFilesTest, OpensAsItsClassAndTheBackKeyLeavesForTheMap) {
    startLevel(wonResult(100, 1, 0));
    parts->specialOfferManager->requestAnswer = false;
    testing_support::LogCapture log;
    KQCCBDialog* dialog = m_pScene->pushDialog(GetParam().file);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->className(), GetParam().className);
    frames(60);
    engine::keys().pressBack();
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_EQ(map.entered.size(), 1u);
    frames(kDisappearFrames);
    // The capture spans the whole life of the dialog, its disappearing included.
    EXPECT_FALSE(log.contains("Error: "));
}

INSTANTIATE_TEST_SUITE_P(
    Files, KQLevelResultFilesTest,
    testing::Values(FileCase{KQLevelSuccessLayer::kFileName, "KQLevelSuccessLayer"},
                    FileCase{KQLevelSuccessLayer::kEventFileName, "KQLevelSuccessLayer"},
                    FileCase{KQLevelFailLayer::kFileName, "KQLevelFailLayer"},
                    FileCase{KQLevelFailLayer::kEventFileName, "KQLevelFailLayer"}),
    [](const auto& test) {
        // A test name may hold only letters, digits and underscores, so the name is cut at the
        // first dot and the extension dropped.
        const std::string file = test.param.file;
        return file.substr(0, file.find('.'));
    });

}  // namespace
