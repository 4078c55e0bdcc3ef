// The weekly tournament's dialogs on the game's own tournament logic and a loopback event
// server: the rank list (scores x 1000 sorted, ranks, marks, arrows, the last event, its
// refresh rule and its growth), the map's heads-up display by the logic's state, the welcome's
// login matrix and the beat dialog's texts and share.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/View/Dialogs/KQEventBeatLayer.h"
#include "Classes/View/Dialogs/KQEventMapUILayer.h"
#include "Classes/View/Dialogs/KQEventRankLayer.h"
#include "Classes/View/Dialogs/KQEventWelcomeLayer.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "EventStage.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Fatal.h"

namespace {

using Week = KQWeekEventLogicImpl;

// Positions in the demo files; a change of their layout has to be followed here.
constexpr engine::Point kFriendsTab{190, 400};
constexpr engine::Point kShareButton{110, 120};
// The scores come in the order 5, 9, 7, so the rows 9, 7, 5 can only be the result of sorting.
constexpr const char* kFriends =
    R"([{"userId": "f5", "score": 5}, {"userId": "f9", "score": 9}, {"userId": "f7", "score": 7}])";
// A getscore reply with the first level's record.
constexpr const char* kWithFirstLevel =
    R"({"selfRank": 50, "records": {"10001": {"bIsOpened": true, "iHighScore": 3}}})";

class KQWeekEventDialogsTest : public view_testing::EventStage {
protected:
    // Logged in with the first level's record waiting for upload; the upload's reply given.
    void upload(const std::string& savescore) {
        // The order matters: the tournament must be loaded before the login, and the login, which
        // sets the rank to 50, must be done before an upload can change it.
        loadWeek(weekDesc());
        logInWeek(kWithFirstLevel);
        // The reply is prepared before UploadLevel sends the request it answers.
        m_kServer.reply("/week/savescore",
                        testing_support::LoopbackServer::Envelope(JsonOf(savescore)));
        eventPlayer()->SetDirtyLevel(10001, static_cast<int32_t>(kNow));
        week().UploadLevel(eventPlayer());
        // The upload is over when the logic is back in the logged-in state, so the callers find
        // the values of the savescore reply in place. ASSERT_TRUE needs a function that returns
        // nothing.
        ASSERT_TRUE(until([this] { return week().GetState() == Week::kStateLoggedIn; }));
    }
    // Bad JSON in a test is reported together with its text. EXPECT_TRUE is used because a fatal
    // assertion could not stand in a function that returns a value.
    static Json::Value JsonOf(const std::string& text) {
        Json::Value value;
        EXPECT_TRUE(ParseJsonText(text, value, false)) << text;
        return value;
    }
};

TEST_F(KQWeekEventDialogsTest, FriendsAreShownByScoreTimesAThousandRankedAndMarked) {
    loadWeek(weekDesc());
    // The second argument is the friends' list; the first gives the player's rank in the world.
    logInWeek(R"({"selfRank": 3})", kFriends);
    auto* rank = pushAs<KQEventRankLayer>("EventRank.ccbi");
    tap(kFriendsTab);
    // The rows are made as time passes, not all at the tap.
    second();
    const std::vector<KQCCBAnimNode*>& rows = rank->GetRows().GetRows();
    ASSERT_EQ(rows.size(), 4u);  // the three friends and the player, with no score yet
    // Scores are shown a thousand times as high, with a comma: 9 becomes 9,000. The player without
    // a score is sorted last as 0.
    const char* scores[] = {"9,000", "7,000", "5,000", "0"};
    for (std::size_t at = 0; at < rows.size(); ++at) {
        EXPECT_EQ(text(rows[at], "Score"), scores[at]);
        EXPECT_EQ(text(rows[at], "Rank"), std::to_string(at + 1));
        // The first two rows have marks of their own, H1 and H2, the third has none, and Me
        // belongs to the player's row alone.
        EXPECT_EQ(shows(rows[at], "H1"), at == 0) << at;
        EXPECT_EQ(shows(rows[at], "H2"), at == 1) << at;
        EXPECT_EQ(shows(rows[at], "Me"), at == 3) << at;
        // No profile of these users has been loaded, so the placeholder stands in each row, the
        // player's included.
        EXPECT_EQ(text(rows[at], "Name"), "Loading...");
    }
    // The label shows the server's selfRank of 3, not the fourth place that the player's row has
    // among the friends.
    EXPECT_EQ(text(rank, "m_pRankLabel"), "3rd");
}

TEST_F(KQWeekEventDialogsTest, ARankThatDroppedShowsTheDownArrow) {
    // The login gave rank 50 and this upload gives 80. A higher number is a worse rank, so the
    // change is -1.
    upload(R"({"selfRank": 80})");
    ASSERT_EQ(week().GetRankChange(), -1);
    auto* rank = pushAs<KQEventRankLayer>("EventRank.ccbi");
    EXPECT_TRUE(shows(rank, "m_pArrowDown"));
    EXPECT_FALSE(shows(rank, "m_pArrowUp"));
}

TEST_F(KQWeekEventDialogsTest, AClosedTournamentShowsTheLastEventWithTheStoredScore) {
    // No tournament is loaded here, so the dialog falls back to the score stored with the user: 12
    // is shown as 12,000. With no rank known, the label reads 9999+.
    user().SetWeekEventLastScore(12);
    auto* rank = pushAs<KQEventRankLayer>("EventRank.ccbi");
    EXPECT_EQ(text(rank, "m_pTitleLabel"), "Last Event");
    EXPECT_EQ(text(rank, "m_pScoreLabel"), "12,000");
    EXPECT_EQ(text(rank, "m_pRankLabel"), "9999+");
}

TEST_F(KQWeekEventDialogsTest, TheListsAreRefreshedOnceAMinuteOrEveryTimeForTheFirstHundred) {
    loadWeek(weekDesc());
    logInWeek(R"({"selfRank": 150})");
    // The replies are used up in this order, one for each request. The rank they carry decides
    // whether the next opening is held to the minute or refreshes at once.
    for (const char* selfRank : {"150", "50", "150"}) {
        m_kServer.reply("/week/ranklist",
                        testing_support::LoopbackServer::Envelope(JsonOf(
                            std::string(R"({"list": [{"userId": "a", "score": 1}], "selfRank": )") +
                            selfRank + "}")));
    }
    // Whether an opening asked for the lists anew (the request may take a moment to arrive).
    const auto reopenRefreshes = [this] {
        const std::size_t before = requestsTo("/week/ranklist");
        push("EventRank.ccbi");
        m_pScene->popDialog();
        frames(kDisappearFrames);
        // The request travels in real time, so the wait is on the steady clock and not on the fake
        // one. An opening that sends nothing takes the full 300 ms before the answer is no.
        const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        until([&] {
            return requestsTo("/week/ranklist") != before ||
                   std::chrono::steady_clock::now() > settle;
        });
        return requestsTo("/week/ranklist") != before;
    };
    EXPECT_TRUE(reopenRefreshes());  // the first opening
    ASSERT_TRUE(until([this] { return week().GetSelfRank() == 150; }));
    // The fake clock alone moves the minute of the refresh rule; the real waiting above does not
    // count for it.
    m_kClock.Advance(30);
    EXPECT_FALSE(reopenRefreshes());  // within a minute, ranked 150
    // Asked for directly, the lists are fetched in spite of the minute, and the second reply
    // brings the rank to 50.
    week().UpdateWorldRecord();
    ASSERT_TRUE(until([this] { return week().GetSelfRank() == 50; }));
    // Just 10 s after the last refresh: rank 150 would have to wait, rank 50 does not.
    m_kClock.Advance(10);
    EXPECT_TRUE(reopenRefreshes());  // ranked 50: every time
    // The reply to that opening puts the player back at 150, so the minute counts again from here.
    ASSERT_TRUE(until([this] { return week().GetSelfRank() == 150; }));
    m_kClock.Advance(30);
    EXPECT_FALSE(reopenRefreshes());
    // 30 + 31 = 61 s, just over the minute.
    m_kClock.Advance(31);
    EXPECT_TRUE(reopenRefreshes());  // 61 s after the last refresh
    // Three requests came from openings and one from UpdateWorldRecord(); the two refused openings
    // sent none.
    EXPECT_EQ(requestsTo("/week/ranklist"), 4u);
}

TEST_F(KQWeekEventDialogsTest, TheListGrowsByTenRowsASecondUpToTheRowsTheLogicHolds) {
    loadWeek(weekDesc());
    logInWeek(R"({"selfRank": 150})");
    Json::Value page;
    // One hundred players with scores from 1000 down to 1000 - 99 = 901, already in order.
    for (int at = 0; at < 100; ++at) {
        Json::Value record;
        record["userId"] = "p" + std::to_string(at);
        record["score"] = 1000 - at;
        page["list"].append(record);
    }
    // Prepared before the push, because opening the dialog is what asks for the list.
    m_kServer.reply("/week/ranklist", testing_support::LoopbackServer::Envelope(page));
    auto* rank = pushAs<KQEventRankLayer>("EventRank.ccbi");
    // All the records must be with the logic before rows are counted, or a slow reply would look
    // like a list that does not grow.
    ASSERT_TRUE(
        until([this] { return week().GetWorldRecords().GetDataByProgress().size() == 100; }));
    second();
    std::size_t made = rank->GetRows().GetRows().size();
    EXPECT_EQ(made, 6u);  // the rows in view and five more
    second();
    // Time alone adds nothing; a row is made only when the scrolling comes near the end of those
    // already there.
    EXPECT_EQ(rank->GetRows().GetRows().size(), made);  // nobody scrolled
    while (made < 100) {
        // New rows move the bottom away, so the list is scrolled down again in each turn.
        rank->GetRows().GetScrollView()->setContentOffset({0, 0}, false);  // the bottom
        second();
        const std::size_t now = rank->GetRows().GetRows().size();
        // Asserted and not just expected: a list that stopped growing would keep this loop running
        // for ever.
        ASSERT_GT(now, made);
        EXPECT_LE(now - made, 10u);
        made = now;
    }
    // The last row is the hundredth player's, whose 901 is shown as 901,000.
    EXPECT_EQ(text(rank->GetRows().GetRows().back(), "Score"), "901,000");
}

class KQEventMapUILayerTest : public KQWeekEventDialogsTest {
protected:
    // Loaded on the first call, so a test can bring the logic into a state beforehand; later calls
    // return the same display.
    KQEventMapUILayer* display() {
        if (!m_pDisplay) {
            m_pDisplay =
                dynamic_cast<KQEventMapUILayer*>(m_pScene->loadFromFile("EventMapUILayer.ccbi"));
            frames(kAppearFrames);
        }
        return m_pDisplay;
    }
    KQEventMapUILayer* m_pDisplay = nullptr;
};

TEST_F(KQEventMapUILayerTest, WhileTheLogicWorksTheDisplayWaitsAndNoLevelMayBePlayed) {
    loadWeek(weekDesc());
    for (int32_t state : {Week::kStateAskingDesc, Week::kStateCheckingData, Week::kStateLoggingIn,
                          Week::kStateUploading}) {
        // Set by hand, the state holds while UpdateData() reads it; the display does not follow
        // the logic without that call.
        week().SetState(state);
        display()->UpdateData();
        EXPECT_TRUE(display()->GetWaitingNode()->isVisible()) << state;
        EXPECT_FALSE(display()->GetFailedNode()->isVisible()) << state;
        EXPECT_FALSE(display()->CanPlayLevel()) << state;
    }
}

TEST_F(KQEventMapUILayerTest, RetryAsksAgainWhatFailed) {
    // The first level's record is part of the reply, so a missing record is not what keeps the
    // player from playing in the cases below.
    upload(R"({"selfRank": 40, "records": {"10001": {"bIsOpened": true}}})");
    display();
    // A failed state and the request that a retry from it has to send.
    struct Case {
        int32_t state;
        const char* path;
    };
    for (const Case& c : {Case{Week::kStateNotLoggedIn, "/week/getscore"},
                          Case{Week::kStateDescFailed, "/week/desc"},
                          Case{Week::kStateUploadFailed, "/week/savescore"}}) {
        // A level result waits for its upload (the login's own upload took the earlier one).
        eventPlayer()->SetDirtyLevel(10001, static_cast<int32_t>(kNow));
        week().SetState(c.state);
        display()->UpdateData();
        EXPECT_TRUE(display()->GetFailedNode()->isVisible()) << c.state;
        EXPECT_FALSE(display()->CanPlayLevel()) << c.state;
        // Counted right before the retry, so requests of the login, the upload or an earlier case
        // do not matter.
        const std::size_t before = requestsTo(c.path);
        display()->onRetry(nullptr);
        // Exactly one more request: a retry that asked twice would step past this count.
        EXPECT_TRUE(until([&] { return requestsTo(c.path) == before + 1; }))
            << c.path << " from state " << c.state << " now " << week().GetState();
        // The logic has to leave its four working states first, or a late reply to this case would
        // overwrite the state set for the next one.
        until([this] {
            return week().GetState() != Week::kStateAskingDesc &&
                   week().GetState() != Week::kStateCheckingData &&
                   week().GetState() != Week::kStateLoggingIn &&
                   week().GetState() != Week::kStateUploading;
        });
    }
}

TEST_F(KQEventMapUILayerTest, ALoggedInPlayerWithoutTheFirstLevelsRecordHasHisScoresAskedFor) {
    loadWeek(weekDesc());
    logInWeek(R"({"selfRank": 40})");
    // The login reply had no records, so the player is logged in but the first level is unknown.
    ASSERT_EQ(eventPlayer()->GetLevelData(10001), nullptr);
    const std::size_t before = requestsTo("/week/getscore");
    // Prepared first, since UpdateData() itself sends the request when it finds the record
    // missing.
    m_kServer.reply("/week/getscore",
                    testing_support::LoopbackServer::Envelope(JsonOf(kWithFirstLevel)));
    display()->UpdateData();
    EXPECT_FALSE(display()->CanPlayLevel());
    ASSERT_TRUE(until([&] { return requestsTo("/week/getscore") == before + 1; }));
    ASSERT_TRUE(until([this] { return week().GetState() == Week::kStateLoggedIn; }));
    // The state is logged-in before and after; what lets the level be played now is the record.
    // The rank follows the same reply, from 40 to 50.
    display()->UpdateData();
    EXPECT_TRUE(display()->CanPlayLevel());
    EXPECT_EQ(text(display(), "m_pRankLabel"), "50th");
}

// The first three fields set up the case, the next three say which node is visible, and the title
// holds the first 7 characters of the label, as a changing time follows them.
struct MatrixCase {
    bool social;
    bool open;
    bool loggedIn;
    bool login;
    bool logout;
    bool last;
    const char* title;
};

class KQEventWelcomeMatrixTest : public view_testing::EventStage,
                                 public testing::WithParamInterface<MatrixCase> {};

TEST_P(KQEventWelcomeMatrixTest, TheNodesFollowTheSocialLoginAndTheTournament) {
    const MatrixCase& c = GetParam();
    if (c.open) {
        loadWeek(weekDesc());
    }
    if (c.loggedIn) {
        // A login to the tournament is a step beyond the social one; the branch below stops at the
        // social login and leaves the tournament without a player.
        logInWeek(R"({"selfRank": 4})");
    } else if (c.social) {
        LogInSocial("me");
    }
    auto* welcome = pushAs<KQEventWelcomeLayer>("EventWelcome.ccbi");
    EXPECT_EQ(welcome->GetLoginNode()->isVisible(), c.login);
    EXPECT_EQ(welcome->GetLogoutNode()->isVisible(), c.logout);
    EXPECT_EQ(welcome->GetLastEventNode()->isVisible(), c.last);
    EXPECT_EQ(text(welcome, "m_pTitleLabel").substr(0, 7), c.title);
}

// In each row one node of the three is visible. Logout needs an open tournament and no social
// login, login needs a player in the tournament, and the other three cases show the last event. An
// open tournament still reads "Starts " until the player is logged in to it.
INSTANTIATE_TEST_SUITE_P(
    Logins, KQEventWelcomeMatrixTest,
    testing::Values(MatrixCase{false, false, false, false, false, true, "Starts "},
                    MatrixCase{false, true, false, false, true, false, "Starts "},
                    MatrixCase{true, false, false, false, false, true, "Starts "},
                    MatrixCase{true, true, false, false, false, true, "Starts "},
                    MatrixCase{true, true, true, true, false, false, "Ends in"}));

TEST_F(KQWeekEventDialogsTest, TheWelcomeShowsGuestRowsUntilTheWorldListHasPlayers) {
    auto* welcome = pushAs<KQEventWelcomeLayer>("EventWelcome.ccbi");
    // No tournament is loaded, so the world list is empty and the guests fill the rows, which are
    // counted from 0.
    EXPECT_EQ(text(welcome->GetRankItem(0), "Name"), "Hippo");
    EXPECT_EQ(text(welcome->GetRankItem(2), "Score"), "1,000");
}

class KQEventBeatLayerTest : public KQWeekEventDialogsTest {
protected:
    // The dialog shows what the last upload brought, so the upload with its beat part has to
    // finish before Show().
    KQEventBeatLayer* beat(int people) {
        upload(
            R"({"selfRank": 5, "records": {"10001": {"bIsOpened": true}}, "beat": {"peopleNum": )" +
            std::to_string(people) + R"(, "nextId": "f2", "nextScore": 12}})");
        KQEventBeatLayer* dialog = KQEventBeatLayer::Show(nullptr);
        frames(kAppearFrames);
        return dialog;
    }
};

TEST_F(KQEventBeatLayerTest, OnePlayerBeatenIsTheSingularTextAndMoreThePlural) {
    KQEventBeatLayer* one = beat(1);
    EXPECT_EQ(one->GetShareText(), "I am ranking 5th by beating one player.");
    EXPECT_EQ(text(one, "m_pRank1Label"), "5");
    // The beaten player stands right behind: rank 5 for the player makes it 5 + 1 = 6. His score
    // of 12 is shown as 12,000.
    EXPECT_EQ(text(one, "m_pRank2Label"), "6");
    EXPECT_EQ(text(one, "m_pScore2Label"), "12,000");
    EXPECT_EQ(text(one, "m_pCountLabel"), "1");
    m_pScene->popDialog();
    frames(kDisappearFrames);
    m_kServer.reply("/week/savescore",
                    testing_support::LoopbackServer::Envelope(JsonOf(
                        R"({"selfRank": 5, "records": {"10001": {}}, "beat": {"peopleNum": 2}})")));
    eventPlayer()->SetDirtyLevel(10001, static_cast<int32_t>(kNow));
    week().UploadLevel(eventPlayer());
    // Waits for the new number itself, as the dialog must not be shown with the count of the first
    // upload.
    ASSERT_TRUE(until([this] { return week().GetBeatPeopleNum() == 2; }));
    KQEventBeatLayer* two = KQEventBeatLayer::Show(nullptr);
    EXPECT_EQ(two->GetShareText(), "I am ranking 5th by beating 2 players.");
}

TEST_F(KQEventBeatLayerTest, TheShareClosesOnlyOnSuccessAndALateOneLeavesTheDialogsAbove) {
    KQEventBeatLayer* dialog = beat(1);
    auto& social = *parts->socialManager;
    tap(kShareButton);
    ASSERT_EQ(social.postCompletions.size(), 1u);
    EXPECT_TRUE(m_pScene->waiting);
    // A failed post lowers the overlay but leaves the dialog, so the player can tap share again.
    social.postCompletions[0](false);
    EXPECT_FALSE(m_pScene->waiting);
    EXPECT_EQ(top(), "EventBeat.ccbi");
    tap(kShareButton);
    ASSERT_EQ(social.postCompletions.size(), 2u);
    // A dialog pushed while the post runs stays; the beat dialog alone leaves.
    push("EventRank.ccbi");
    // The dialog must take itself out of the stack; popping whatever is on top would remove the
    // rank list and leave the beat dialog behind.
    social.postCompletions[1](true);
    EXPECT_EQ(stack(), std::vector<std::string>{"EventRank.ccbi"});
    (void)dialog;
}

TEST_F(KQEventBeatLayerTest, WithoutACurrentUserThePlayersNameIsEmpty) {
    KQEventBeatLayer* dialog = beat(1);
    m_pScene->popDialog();
    frames(kDisappearFrames);
    // The user is taken away only now, because the upload in beat() needs the login. Showing the
    // dialog again has to cope with the null user.
    parts->socialManager->currentUser = nullptr;
    dialog = KQEventBeatLayer::Show(nullptr);
    EXPECT_EQ(text(dialog, "m_pName1Label"), "");
}

TEST_F(KQWeekEventDialogsTest, AFileOfAnotherDialogIsFatalForTheBeatDialog) {
    KQCCBDialog* other = KQCCBDialog::create();
    other->SetupDialog(KQEventBeatLayer::kFileName, nullptr);
    // Show() finds this plain dialog in the cache under the file name it asks for. It is not a
    // KQEventBeatLayer, and that is fatal.
    m_pScene->setCachedObject(other, KQEventBeatLayer::kFileName);
    EXPECT_FATAL(KQEventBeatLayer::Show(nullptr), "Load layer error");
}

}  // namespace
