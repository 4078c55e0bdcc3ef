// The friends in game on the demo "LevelRank.ccbi": the rank order (with records lacking a
// score on their own level), the unsent friends ticked at opening, select-all, hearts capped at
// 30 and disabling only those sent, the close after the last heart, locate-me, the player
// alone, friend lists not filled yet, and the required members.
#include "Classes/View/Dialogs/KQLevelRankLayer.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQFriendGameData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "MetaDialogStage.h"
#include "engine/text/SystemFontLabel.h"
#include "engine/widgets/ImageMenuItem.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Social/FakeSocialUser.h"

namespace {

using testing_support::FakeSocialUser;

// Feeds the dialog through the same steps as a live session: the friends are listed, the server's
// reply says who plays and with what scores, and only then is the dialog opened. inGame must
// therefore run before openRank, except where the unfilled lists are the subject. Heart requests
// are read back from the journal and answered by calling their recorded completions. The ordering
// rule is also tested alone, on plain records without a stage. Here a score of 0 means that no
// score is recorded.
struct Friend {
    std::string id;
    int level;
    int score;  // on that level, in thousands; 0: none
};

KQFRIEND_GAME_DATA Record(const std::string& id, int level, int score, int stars = 0) {
    KQFRIEND_GAME_DATA record;
    record.m_strSocialId = id;
    record.m_iCurrentLevel = level;
    // A score of 0 adds no entry, so the record lacks a score on its level instead of holding a
    // zero.
    if (score > 0) {
        record.m_kLevelScores[level] = score;
    }
    record.m_iTotalStars = stars;
    return record;
}

TEST(KQLevelRankOrderTest, HigherLevelThenScoreThenStarsAndNoScoreLastByIdIsAStrictOrder) {
    std::vector<KQFRIEND_GAME_DATA> records = {
        Record("e", 10, 0), Record("b", 10, 500),    Record("a", 12, 0),      Record("c", 10, 700),
        Record("d", 10, 0), Record("f", 10, 500, 9), Record("g", 9, 900, 30),
    };
    std::ranges::sort(records, KQLevelRankLayer::RanksBefore);
    std::string order;
    for (const KQFRIEND_GAME_DATA& record : records) {
        order += record.m_strSocialId;
    }
    // Level comes first: a (12) leads without a score and g (9) is last despite 900 points and 30
    // stars. Within level 10, c has 700; f and b tie on 500 and f's 9 stars decide; d and e have
    // no score and go by id.
    EXPECT_EQ(order, "acfbdeg");
    // std::sort needs a strict order: no record may rank before itself, and no two may each rank
    // before the other. All pairs are tried, since a comparator that breaks this gives undefined
    // behaviour that a correct-looking order may hide.
    for (const KQFRIEND_GAME_DATA& x : records) {
        EXPECT_FALSE(KQLevelRankLayer::RanksBefore(x, x)) << x.m_strSocialId;
        for (const KQFRIEND_GAME_DATA& y : records) {
            EXPECT_FALSE(KQLevelRankLayer::RanksBefore(x, y) && KQLevelRankLayer::RanksBefore(y, x))
                << x.m_strSocialId << y.m_strSocialId;
        }
    }
}

class KQLevelRankLayerTest : public view_testing::MetaDialogStage {
protected:
    void SetUp() override {
        // The game data goes into the parts before the base SetUp runs, and its Init comes after
        // open(), when the runtime's user data can be reached. The login, the current user, the
        // game data and the social user data must all agree on the id "me".
        parts->socialGameData = gameData;
        MetaDialogStage::SetUp();
        open();
        LogInSocial("me");
        parts->socialManager->currentUser = std::make_shared<FakeSocialUser>("me", "Mia");
        gameData->Init("me", runtime->GetUserData());
        // The qualified name calls this class's own version directly, even if the object's type
        // overrides it.
        runtime->GetSocialUserData()->KQSocialUserData::SetCurrentUserId("me");
    }
    // The server's answer of which friends play, with their records.
    void inGame(const std::vector<Friend>& friends) {
        Json::Value reply(Json::arrayValue);
        for (const Friend& f : friends) {
            parts->socialManager->friends[f.id] = std::make_shared<FakeSocialUser>(f.id, f.id);
            Json::Value scores;
            scores["current_level"] = f.level;
            scores["high_scores"] = Json::objectValue;
            if (f.score > 0) {
                scores["high_scores"][std::to_string(f.level)] = f.score;
            }
            Json::Value record;
            record["user_facebook_id"] = f.id;
            // The scores travel as JSON text inside the record, not as a nested object, so they
            // are written to a string first.
            record["user_level_scores"] = Json::FastWriter().write(scores);
            reply.append(record);
        }
        // A friend who does not play, so that the question goes out with no player in it.
        parts->socialManager->friends["outsider"] = std::make_shared<FakeSocialUser>("outsider");
        // The qualified name runs the real manager's own code on the recording object, which sends
        // the "user/query" request picked up below.
        parts->socialManager->KQSocialManager::InitializeIdsOfSocialUsers(nullptr);
        const auto queries = network->requestsTo("user/query");
        ASSERT_FALSE(queries.empty());
        // The newest query is the one to answer, because a test may call inGame several times. The
        // same reply then goes to the game data, so that the list of who plays and the records
        // agree.
        queries.back().completion(true, reply);
        gameData->UpdateUserScores(reply);
    }
    // n friends on levels above the player's, f0 highest.
    void manyFriends(int n) {
        // Levels fall by one from 100, so 40 friends stand on 100 down to 61, all above the player
        // on level 1, and row i is friend "f" plus i.
        std::vector<Friend> friends;
        for (int i = 0; i < n; ++i) {
            friends.push_back({"f" + std::to_string(i), 100 - i, 5});
        }
        inGame(friends);
    }
    KQLevelRankLayer* openRank() { return push<KQLevelRankLayer>(KQLevelRankLayer::kFileName); }
    static bool shown(KQCCBDialog* dialog, const std::string& member) {
        return dialog->GetNodeHelper().GetVar(member)->isVisible();
    }
    static engine::ImageMenuItem* heart(KQLevelRankLayer* dialog, std::size_t row) {
        return dynamic_cast<engine::ImageMenuItem*>(
            dialog->GetRows().at(row)->GetNodeHelper().GetVar("Heart"));
    }
    static int count(const std::vector<bool>& marks) {
        return static_cast<int>(std::ranges::count(marks, true));
    }
    // The friends the last heart request named.
    std::vector<std::string> lastHeartRequest() const {
        std::vector<std::string> ids;
        for (const std::string& line : *parts->journal) {
            if (line.starts_with("KQSocialManager::GiveFriendHeart")) {
                // Each matching line starts the list again, so what remains belongs to the last
                // request.
                ids.clear();
                std::size_t at = line.find(' ');
                while (at != std::string::npos) {
                    const std::size_t next = line.find(' ', at + 1);
                    // For the last id next is npos; the length is then huge and substr cuts it at
                    // the end of the line. A line ending in "GiveFriendHeart a b" gives a and b.
                    ids.push_back(line.substr(at + 1, next - at - 1));
                    at = next;
                }
            }
        }
        return ids;
    }

    // The level logic is looked up through the lambda only when it is needed, so the object can be
    // made with the fixture, before SetUp has run.
    std::shared_ptr<KQSocialGameDataImpl> gameData = std::make_shared<KQSocialGameDataImpl>(
        [] { return KQGameRuntimeImpl::GetExistingInstance()->GetLevelLogic(); });
};

TEST_F(KQLevelRankLayerTest, RowsRankByLevelThenScoreAndTheUnsentFriendsStartTicked) {
    runtime->GetSocialUserData()->AddFriendDailySendHeart("b");
    inGame({{"b", 10, 500}, {"a", 12, 0}, {"c", 10, 700}});
    KQLevelRankLayer* dialog = openRank();
    ASSERT_NE(dialog, nullptr);
    // The player is on level 1 of the demo progress.
    EXPECT_EQ(dialog->GetRowIds(), (std::vector<std::string>{"a", "c", "b", "me"}));
    EXPECT_EQ(dialog->GetMyRank(), 4);
    // The player's own row counts as sent, just like b's, which keeps it out of the ticks and of
    // select-all.
    EXPECT_EQ(dialog->GetSent(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(dialog->GetTicked(), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(shown(dialog, "m_pSelectAll"));
    EXPECT_FALSE(heart(dialog, 2)->isEnabled());
    EXPECT_FALSE(heart(dialog, 3)->isVisible());
    // The player's own row cannot be ticked.
    EXPECT_FALSE(dialog->GetRows()[3]->GetNodeHelper().GetVar("Background")->isVisible());
    // 4 rows of 100 over a 250-high view: the first row at the top.
    EXPECT_FLOAT_EQ(dialog->GetScrollView()->getContentOffset().y, 250.0f - 400.0f);
    EXPECT_FLOAT_EQ(dialog->GetRows()[0]->position().y, 350.0f);

    // Select-all twice: every unsent row is ticked already, so the first unticks them all.
    dialog->onSelectAll(nullptr);
    EXPECT_EQ(count(dialog->GetTicked()), 0);
    EXPECT_FALSE(shown(dialog, "m_pSelectAll"));
    dialog->onSelectAll(nullptr);
    // Only a and c come back; b, who has had a heart today, and the player stay unticked.
    EXPECT_EQ(count(dialog->GetTicked()), 2);
    EXPECT_TRUE(shown(dialog, "m_pSelectAll"));
}

TEST_F(KQLevelRankLayerTest, FortyTickedFriendsGoAsAtMostThirtyAndOnlyThoseSentAreDisabled) {
    manyFriends(40);
    KQLevelRankLayer* dialog = openRank();
    ASSERT_EQ(count(dialog->GetTicked()), 40);
    dialog->onSend(nullptr);
    // Thinned at random to at most 30.
    const std::vector<std::string> asked = lastHeartRequest();
    // At least two ids are needed because the answer below names the first two.
    ASSERT_GE(asked.size(), 2u);
    ASSERT_LE(asked.size(), 30u);
    ASSERT_EQ(parts->socialManager->heartCompletions.size(), 1u);
    parts->socialManager->heartCompletions[0]({asked[0], asked[1]});
    EXPECT_EQ(count(dialog->GetSent()), 3);  // the player and two friends
    // Only the two confirmed friends lose their ticks, 40 - 2 = 38. Those who were asked but not
    // confirmed, and those left out by the cap, stay ticked and can be sent to again.
    EXPECT_EQ(count(dialog->GetTicked()), 38);
    for (std::size_t row = 0; row < 40; ++row) {
        const std::string id = dialog->GetRowIds()[row];
        EXPECT_EQ(heart(dialog, row)->isEnabled(), id != asked[0] && id != asked[1]) << id;
    }
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
}

TEST_F(KQLevelRankLayerTest, TheLastHeartClosesTheDialog) {
    inGame({{"a", 5, 1}, {"b", 4, 1}});
    KQLevelRankLayer* dialog = openRank();
    // A row's own heart asks for that friend alone, although b is ticked too.
    heart(dialog, 0)->activate();
    EXPECT_EQ(lastHeartRequest(), std::vector<std::string>{"a"});
    parts->socialManager->heartCompletions[0]({"a"});
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
    EXPECT_EQ(dialog->GetTicked(), (std::vector<bool>{false, true, false}));
    dialog->onSend(nullptr);
    EXPECT_EQ(lastHeartRequest(), std::vector<std::string>{"b"});
    // The second request has its own completion at index 1. With b confirmed there is no unsent
    // friend left, and that closes the dialog.
    parts->socialManager->heartCompletions[1]({"b"});
    frames(kDisappearFrames);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
}

TEST_F(KQLevelRankLayerTest, LocateMeGoesToTheTopForShortListsOrATopThreePlayer) {
    struct Case {
        int friends;  // all above the player, who is last
        float offset;
    };
    // h = 250; H = 100 n; a long list scrolls by (r - 3) rows, clamped at 0.
    const Case cases[] = {{5, 250.0f - 600.0f}, {9, -50.0f}, {3, 250.0f - 400.0f}};
    // With 9 friends there are 10 rows and the player is tenth: 250 - 1000 + 7 * 100 = -50. With 5
    // friends the same sum would also give -50, but the list counts as short and stays at its top,
    // 250 - 600 = -350.
    for (const Case& c : cases) {
        manyFriends(c.friends);
        KQLevelRankLayer* dialog = openRank();
        // The dialog opens at the top, which is also the answer for the short lists, so the offset
        // is moved away first; otherwise a call that did nothing would pass.
        dialog->GetScrollView()->setContentOffset({0, 0});
        dialog->onLocateMyPosition(nullptr);
        EXPECT_FLOAT_EQ(dialog->GetScrollView()->getContentOffset().y, c.offset) << c.friends;
        dialog->onClose(nullptr);
        frames(kDisappearFrames);
        // Friends are added by id and would pile up: without this, f3 to f8 of the nine would
        // still be listed in the case of three. The ids are unset so that the next inGame asks the
        // server afresh.
        parts->socialManager->friends.clear();
        parts->socialManager->KQSocialManager::UnsetSocialUserIds();
    }
}

TEST_F(KQLevelRankLayerTest, ThePlayerAloneHasNoButtonsAndTheDialogStays) {
    // The lists are filled here but hold no player besides oneself, unlike the case where they
    // were never filled and even the player's own row is absent.
    inGame({});
    KQLevelRankLayer* dialog = openRank();
    EXPECT_EQ(dialog->GetRowIds(), std::vector<std::string>{"me"});
    EXPECT_FALSE(shown(dialog, "m_pSendButton"));
    EXPECT_FALSE(shown(dialog, "m_pSelectAllButton"));
    EXPECT_FALSE(shown(dialog, "m_pScrollBarBase"));
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
}

TEST_F(KQLevelRankLayerTest, AFriendTheNetworkNoLongerListsKeepsHisRowUnderAPlainName) {
    inGame({{"a", 5, 1}});
    // Removed after the server's answer, so the record still gives a row while there is no user
    // left to take a name from.
    parts->socialManager->friends.erase("a");
    KQLevelRankLayer* dialog = openRank();
    ASSERT_EQ(dialog->GetRowIds(), (std::vector<std::string>{"a", "me"}));
    EXPECT_EQ(
        dynamic_cast<engine::SystemFontLabel*>(dialog->GetRows()[0]->GetNodeHelper().GetVar("Name"))
            ->string(),
        "Your Friend");
}

TEST_F(KQLevelRankLayerTest, WithoutTheFriendListsTheDialogOpensEmpty) {
    testing_support::LogCapture log;
    KQLevelRankLayer* dialog = openRank();
    EXPECT_TRUE(dialog->GetRows().empty());
    EXPECT_FALSE(shown(dialog, "m_pSendButton"));
    EXPECT_FALSE(shown(dialog, "m_pYourRank"));
    EXPECT_TRUE(
        log.contains("KQLevelRankLayer::UpdateUi: Something Wrong: the social user ids "
                     "have not been initialized."));
}

TEST_F(KQLevelRankLayerTest, AMissingMemberIsFatal) {
    // Each member is left out in turn, and the name streamed at the end tells which one failed.
    for (const char* member : {"m_pFriendsInGameScroll", "m_pScrollBar", "m_pInvite"}) {
        EXPECT_FATAL(m_pScene->loadFromFile(fileWithout(KQLevelRankLayer::kFileName, member)),
                     "Miss control!")
            << member;
    }
}

}  // namespace
