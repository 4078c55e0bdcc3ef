// The friends asked for help on the demo "Askforhelp.ccbi": the rows filled from the random
// pick, help and invitations split by who has the game under one balanced transaction (help
// only, invitation only, help then on the next frame the invitation), nothing ticked closing at
// once, the answers that arrive after the dialog was covered or closed, and the prompt to
// connect with friends.
#include "Classes/View/Dialogs/KQAskForHelpLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQNumsTrackingEvent.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Dialogs/KQAskFriendLayer.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "FriendRequestStage.h"
#include "libQorSDK/core/internal/QorEventListener.h"
#include "support/LogCapture.h"

namespace {

// The two counts of each tracking event 10025 and 10026, as "id:rows:asked".
class CountEvents : public QorEventListener {
public:
    // The handlers write into this object, so it has to live as long as they can be called. In the
    // fixture it lives for the whole test.
    CountEvents() {
        for (int id : {10025, 10026}) {
            ListenOnEvent(id, [this, id](const QorEvent& event) {
                const auto& counts = dynamic_cast<const KQNumsTrackingEvent&>(event);
                seen.push_back(std::to_string(id) + ":" + std::to_string(counts.GetFirst()) + ":" +
                               std::to_string(counts.GetSecond()));
            });
        }
    }
    std::vector<std::string> seen;
};

// Splits at white space and sorts. The rows come from a random pick, so requests are compared as
// sets of ids and not by their order.
std::vector<std::string> Sorted(const std::string& words) {
    std::istringstream in(words);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    std::ranges::sort(out);
    return out;
}

class KQAskForHelpLayerTest : public view_testing::FriendRequestStage {
protected:
    KQAskForHelpLayer* openHelp() { return push<KQAskForHelpLayer>(KQAskForHelpLayer::kFileName); }
    // Starts level 1 and answers its display id.
    std::string startLevel() {
        EXPECT_TRUE(runtime->StartLevelByID(1));
        return runtime->GetCurrentLevel()->GetLevelShowIDStr();
    }
    // Gathers the ids of all invitations sent so far, so it can't tell one request for two friends
    // from two requests; tests that care check the number of invitations as well.
    std::vector<std::string> invited() const {
        std::vector<std::string> ids;
        for (const auto& invitation : parts->socialManager->invitations) {
            ids.insert(ids.end(), invitation.ids.begin(), invitation.ids.end());
        }
        std::ranges::sort(ids);
        return ids;
    }
    CountEvents counts;
};

TEST_F(KQAskForHelpLayerTest, RowsFillWithUpToEightFriendsAllTickedAndTheRestHide) {
    friends({{"ann"}, {"bob"}, {"cid", 1, false}});
    KQAskForHelpLayer* dialog = openHelp();
    ASSERT_NE(dialog, nullptr);
    const KQFriendTickRows& rows = dialog->GetRows();
    // The pick's order is random, so both sides are sorted. Later checks take the name to expect
    // from GetIds() instead of assuming who is in row 0.
    EXPECT_EQ(Sorted("ann bob cid"), [&] {
        std::vector<std::string> ids = rows.GetIds();
        std::ranges::sort(ids);
        return ids;
    }());
    EXPECT_EQ(rows.GetTicked(), (std::vector<bool>{true, true, true}));
    for (int row = 0; row < KQAskForHelpLayer::kRowCount; ++row) {
        EXPECT_EQ(rows.GetRow(row)->isVisible(), row < 3) << row;
    }
    EXPECT_TRUE(shown(rows.GetRow(0), "Tick"));
    std::string name = rows.GetIds()[0];
    // Repeats the stage's naming rule for the lowercase ids used here: "bob" is shown as "Bob".
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    EXPECT_EQ(text(rows.GetRow(0), "Name"), name);
    EXPECT_TRUE(dialog->GetNodeHelper().GetVar("m_pSelectAll")->isVisible());

    // A tap on a row unticks it and the mark; select-all ticks it again.
    tapOn(rows.GetRow(1)->GetNodeHelper().GetVar("Background"));
    EXPECT_EQ(rows.GetTicked(), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(shown(rows.GetRow(1), "Tick"));
    // m_pSelectAll is the mark for "all ticked": one unticked row is enough to hide it.
    EXPECT_FALSE(dialog->GetNodeHelper().GetVar("m_pSelectAll")->isVisible());
    // With one row unticked this ticks them all. With all ticked, the same call clears them, as a
    // later test shows.
    dialog->onSelectAll(nullptr);
    EXPECT_EQ(rows.GetTicked(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(dialog->GetNodeHelper().GetVar("m_pSelectAll")->isVisible());
}

TEST_F(KQAskForHelpLayerTest, TenFriendsFillEightRows) {
    std::vector<Friend> list;
    // The ids run from "ax" to "jx", two more than there are rows.
    for (char c = 'a'; c < 'a' + 10; ++c) {
        list.push_back({std::string(1, c) + "x"});
    }
    friends(list);
    KQAskForHelpLayer* dialog = openHelp();
    EXPECT_EQ(dialog->GetRows().GetFilledCount(), 8);
    EXPECT_TRUE(dialog->GetRows().GetRow(7)->isVisible());
}

TEST_F(KQAskForHelpLayerTest, FriendsWithTheGameAreAskedForHelpAndTheAnswerCloses) {
    friends({{"ann"}, {"bob"}});
    const std::string level = startLevel();
    KQAskForHelpLayer* dialog = openHelp();
    dialog->onSend(nullptr);
    // The level's display id is part of the prefix, so what comes back is just the list of
    // friends, and a request for another level would not match.
    const std::string asked = lastRequest("KQSocialManager::AskFriendHelp " + level + " ");
    EXPECT_EQ(Sorted(asked), Sorted("ann bob"));
    // The transaction stays open until the answer comes, and so does the dialog.
    EXPECT_EQ(transactions(), 1);
    EXPECT_TRUE(parts->socialManager->invitations.empty());
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
    ASSERT_EQ(parts->socialManager->askHelpCompletions.size(), 1u);
    // The recording manager never answers by itself; the test plays the answer.
    parts->socialManager->askHelpCompletions[0]({"ann", "bob"});
    EXPECT_EQ(transactions(), 0);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    // An invitation would go out on the frame after the help answer, so frames must pass before
    // its absence means anything.
    frames(2);
    EXPECT_TRUE(parts->socialManager->invitations.empty());
    // Two rows were filled and both friends were asked for help.
    EXPECT_EQ(counts.seen, std::vector<std::string>{"10026:2:2"});
}

TEST_F(KQAskForHelpLayerTest, AMixAsksForHelpThenInvitesOnTheNextFrameUnderOneTransaction) {
    friends({{"ann"}, {"cid", 1, false}, {"dan", 1, false}});
    startLevel();
    KQAskForHelpLayer* dialog = openHelp();
    dialog->onSend(nullptr);
    // Of the three ticked friends ann alone has the game, so the help request names nobody else.
    EXPECT_TRUE(lastRequest("KQSocialManager::AskFriendHelp ").ends_with(" ann"));
    parts->socialManager->askHelpCompletions.at(0)({"ann"});
    // The help answer doesn't end the transaction, because the invitation is still to come. Ending
    // it here would free the screen between the two requests.
    EXPECT_EQ(transactions(), 1);
    EXPECT_TRUE(parts->socialManager->invitations.empty());
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
    // The invitation waits for this frame; before it, the list above is still empty.
    frames(1);
    ASSERT_EQ(parts->socialManager->invitations.size(), 1u);
    EXPECT_EQ(invited(), Sorted("cid dan"));
    EXPECT_EQ(transactions(), 1);
    // One of the two invited friends is enough in the answer: the dialog closes whether or not all
    // of them were taken.
    parts->socialManager->invitations[0].completion({"cid"});
    EXPECT_EQ(transactions(), 0);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    // Three rows filled, but the second count covers just the one friend asked for help, not the
    // two invited.
    EXPECT_EQ(counts.seen, std::vector<std::string>{"10026:3:1"});
}

TEST_F(KQAskForHelpLayerTest, WithoutARunningLevelOnlyTheFriendsWithoutTheGameAreInvited) {
    friends({{"ann"}, {"cid", 1, false}});
    // startLevel() is left out on purpose: ann has the game, but without a level there is nothing
    // to ask her help for.
    KQAskForHelpLayer* dialog = openHelp();
    dialog->onSend(nullptr);
    EXPECT_EQ(lastRequest("KQSocialManager::AskFriendHelp"), "-");
    EXPECT_EQ(invited(), Sorted("cid"));
    EXPECT_EQ(transactions(), 1);
    // An empty answer also ends the transaction and closes the dialog.
    parts->socialManager->invitations.at(0).completion({});
    EXPECT_EQ(transactions(), 0);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_EQ(counts.seen, std::vector<std::string>{"10026:2:0"});
}

TEST_F(KQAskForHelpLayerTest, NothingTickedClosesAtOnceAndSoDoesClose) {
    friends({{"ann"}, {"bob"}});
    startLevel();
    KQAskForHelpLayer* dialog = openHelp();
    dialog->onSelectAll(nullptr);  // all were ticked: none is now
    EXPECT_EQ(dialog->GetRows().GetTicked(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(dialog->GetNodeHelper().GetVar("m_pSelectAll")->isVisible());
    // With nobody ticked no request goes out, so there is no answer to wait for and no transaction
    // is opened.
    dialog->onSend(nullptr);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_EQ(transactions(), 0);
    EXPECT_EQ(lastRequest("KQSocialManager::AskFriendHelp"), "-");
    // Lets the closing animation run out before the dialog is pushed again.
    frames(kDisappearFrames);

    // The cache keeps the dialog: the next opening ticks every friend again.
    ASSERT_EQ(openHelp(), dialog);
    EXPECT_EQ(dialog->GetRows().GetTicked(), (std::vector<bool>{true, true}));
    dialog->onClose(nullptr);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    // Sending is tracked as 10026 even with nobody ticked, and closing as 10025. Both carry the
    // two filled rows.
    EXPECT_EQ(counts.seen, (std::vector<std::string>{"10026:2:0", "10025:2:0"}));
}

TEST_F(KQAskForHelpLayerTest, AnAnswerAfterTheDialogWasCoveredTakesOutOnlyThisDialog) {
    friends({{"ann"}});
    startLevel();
    KQAskForHelpLayer* dialog = openHelp();
    dialog->onSend(nullptr);
    // The cover goes up while the help request is still unanswered, so the answer finds another
    // dialog on top.
    KQCCBDialog* cover = m_pScene->pushDialog("Havingfun.ccbi");
    testing_support::LogCapture log;
    parts->socialManager->askHelpCompletions.at(0)({"ann"});
    EXPECT_TRUE(log.contains("It must be on top dialog", 2));
    // The covered dialog leaves the middle of the stack and the cover stays. Popping the top
    // instead would have closed the wrong dialog.
    EXPECT_EQ(m_pScene->getDialogStack(), std::vector<KQCCBDialog*>{cover});
    EXPECT_EQ(transactions(), 0);
}

TEST_F(KQAskForHelpLayerTest, AnAnswerAfterTheDialogWasClosedStillInvitesAndLowersTheOverlay) {
    friends({{"ann"}, {"cid", 1, false}});
    startLevel();
    KQAskForHelpLayer* dialog = openHelp();
    dialog->onSend(nullptr);
    KQCCBDialog* other = m_pScene->pushDialog("Havingfun.ccbi");
    // The dialog leaves the screen and the cache while its request runs.
    ASSERT_TRUE(m_pScene->removeDialog(dialog));
    // No frame runs between this answer and the check below: with the dialog gone, the invitation
    // goes out at once instead of waiting for the next frame.
    parts->socialManager->askHelpCompletions.at(0)({"ann"});
    ASSERT_EQ(invited(), Sorted("cid"));
    parts->socialManager->invitations.at(0).completion({"cid"});
    // The transaction must still come down although its dialog is gone, or the overlay would stay
    // over the dialog now on top.
    EXPECT_EQ(transactions(), 0);
    EXPECT_EQ(m_pScene->getTopDialog(), other);
}

TEST_F(KQAskForHelpLayerTest, WithoutTheFriendListsTheRowsKeepTheirFileState) {
    testing_support::LogCapture log;
    // friends() was not called, so the ids of the social users were never set up. The dialog still
    // opens, but it fills no row.
    KQAskForHelpLayer* dialog = openHelp();
    EXPECT_EQ(dialog->GetRows().GetFilledCount(), 0);
    EXPECT_TRUE(log.contains(
        ", KQAskForHelpLayer::UpdateUi: Something Wrong: the social user ids have not been "
        "initialized.",
        2));
}

TEST_F(KQAskForHelpLayerTest, ATagOutsideTheRowsIsLogged) {
    friends({{"ann"}, {"bob"}});
    KQAskForHelpLayer* dialog = openHelp();
    engine::Node* back = dialog->GetRows().GetRow(0)->GetNodeHelper().GetVar("Background");
    // A tap finds its row by the tag of the tapped node. Two rows are filled, so 0 and 1 are valid
    // and 5 is not.
    back->setTag(5);
    testing_support::LogCapture log;
    tapOn(back);
    EXPECT_TRUE(
        log.contains("KQAskForHelpLayer::onSelectOne: Something Wrong: 5 is out of range "
                     "[0, 1]",
                     2));
    // The refused tap leaves the ticks as they were.
    EXPECT_EQ(dialog->GetRows().GetTicked(), (std::vector<bool>{true, true}));
}

TEST_F(KQAskForHelpLayerTest, TheConnectPromptLogsInOnOkAndOnlyClosesOnCancel) {
    // Both passes share one fixture, so the tracked ids of the two add up and are checked together
    // after the loop.
    for (const bool ok : {true, false}) {
        KQAskFriendLayer* prompt = KQAskFriendLayer::Show(nullptr);
        ASSERT_NE(prompt, nullptr);
        frames(kAppearFrames);
        testing_support::LogCapture log;
        if (ok) {
            prompt->onOK(nullptr);
        } else {
            prompt->onCancel(nullptr);
        }
        EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
        // Logged in already: the login is asked for, and refused by the view manager.
        EXPECT_EQ(log.contains("LoginSocial, Current SocialManager is not in LOGOUT state", 2), ok);
        frames(kDisappearFrames);
    }
    std::vector<int> prompt;
    // Other events may be tracked in between, so these two are picked out. Their order follows the
    // loop: 10031 from OK, then 10032 from cancel.
    std::ranges::copy_if(m_kTracked.ids, std::back_inserter(prompt),
                         [](int id) { return id == 10031 || id == 10032; });
    EXPECT_EQ(prompt, (std::vector<int>{10031, 10032}));
}

}  // namespace
