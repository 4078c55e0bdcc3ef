// The friends' rank strip inside a host dialog written here (the strip's subtree binds to the
// strip as its enclosing target), on the demo row file: logged out and in, nobody scored,
// the rows and their spacing, medals, hearts, the dots, the place changes between the
// pre-level strip and a result strip, and the required members.
#include "Classes/View/Dialogs/KQRankListLayer.h"

#include <gtest/gtest.h>
#include <json/writer.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "MetaDialogStage.h"
#include "engine/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/SystemFontLabel.h"
#include "engine/widgets/ImageMenuItem.h"
#include "support/Fatal.h"
#include "support/Runtime/FakeUserData.h"
#include "support/Social/FakeSocialUser.h"

namespace {

using testing_support::FakeSocialUser;

// The strips are mostly opened on kLevel. Scores on kOtherLevel show that results of another level
// are kept apart.
constexpr int kLevel = 1;
constexpr int kOtherLevel = 2;

// The members whose absence must stop the load. m_pMeNode and m_pEmptyNode also appear in the host
// file but are not in this list.
const char* const kRequired[] = {
    "m_pFacebookLogin", "m_pFacebookLogout", "m_pFriendNode1", "m_pFriendNode2", "m_pFriendScroll",
    "m_pDot1",          "m_pDot2",           "m_pDot3",        "m_pDot4",        "m_pDot5"};

// Builds the member entry of a node as a bare JSON fragment. A member to be left out is renamed,
// not removed, so the node tree keeps its shape: for "m_pDot1" in both arguments the name becomes
// "m_pDot1Gone" and the strip finds no m_pDot1.
std::string Member(const std::string& name, const std::string& renamed) {
    return R"("member": {"name": ")" + (name == renamed ? name + "Gone" : name) +
           R"(", "target": "enclosing"})";
}

// A host dialog holding the strip: a 256-wide scroll area with the first two rows at x 40 and
// 110, the buttons to the top and to the player, five dots; without the member renamed away.
std::string HostFile(const std::string& renamed = "") {
    // The text in more is pasted straight after the member entry, so it has to begin with its own
    // comma.
    auto node = [&](const std::string& name, const std::string& more = "") {
        return R"({"class": "Node", "kind": "node", )" + Member(name, renamed) + more + "}";
    };
    // Only x varies between the two rows, and their distance of 110 - 40 = 70 is the spacing the
    // strip must carry on for later rows.
    auto row = [&](const std::string& name, int x) {
        return R"({"class": "SubFile", "kind": "subFile", "file": "ccbanim/FriendRank.ccbi", )" +
               Member(name, renamed) + R"(, "props": {"position": [)" + std::to_string(x) +
               ", 55]}}";
    };
    // Buttons have a handler but no member name, so renaming a member never touches them.
    auto button = [](const std::string& handler, int x) {
        return R"({"class": "Button", "kind": "button", "props": {"preferredSize": [20, 20],
                   "position": [)" +
               std::to_string(x) + R"(, 120], "events": [{"event": "touchUpInside", "name": ")" +
               handler + R"(", "target": "enclosing"}]}})";
    };
    // Each dot begins with a comma because the list is appended to the children already written
    // before it.
    std::string dots;
    for (int k = 1; k <= 5; ++k) {
        dots += R"(, {"class": "Sprite", "kind": "sprite", )" +
                Member("m_pDot" + std::to_string(k), renamed) + "}";
    }
    // m_pRankList binds to the root so that tests can fetch the strip from the host, while the
    // members below it bind to the strip itself. The scroll area, the two scroll buttons and the
    // dots sit under m_pFacebookLogin, so they show and hide with it.
    return R"({"format": "scene/1", "autoPlay": "Appear",
      "timelines": [{"name": "Appear", "duration": 0.3}, {"name": "Disappear", "duration": 0.2}],
      "root": {"class": "KQCCBDialog", "kind": "layer", "children": [
        {"class": "KQRankListLayer", "kind": "layer",
         "member": {"name": "m_pRankList", "target": "root"},
         "props": {"size": [300, 140], "position": [10, 200]}, "children": [
          )" +
           node("m_pFacebookLogin",
                R"(, "children": [)" +
                    node("m_pFriendScroll",
                         R"(, "props": {"size": [256, 110],
                                                 "position": [22, 0]}, "children": [)" +
                             row("m_pFriendNode1", 40) + ", " + row("m_pFriendNode2", 110) + "]") +
                    ", " + button("onRankTop", 10) + ", " + button("onRankMe", 290) + dots + "]") +
           ", " +
           node("m_pFacebookLogout", R"(, "children": [)" + button("onFacebookLogin", 150) + "]") +
           ", " + node("m_pMeNode") + ", " + node("m_pEmptyNode") + "]}]}}";
}

// A progress record with scores on levels, for the player's own row.
class ScoredUserData : public testing_support::FakeUserData {
public:
    // Scores are in thousands here too: an entry of 12 comes back from the strip as 12000.
    std::map<int32_t, int32_t> GenLevelScoreDataMap() const override { return scores; }
    std::map<int32_t, int32_t> scores;
};

// A strip reads its rows from gameData and the names from the social manager. The usual order is
// therefore logIn, scores, strip and then InitByLevel. Each test calls the steps itself, because
// some need to start logged out or change the data between two strips.
class KQRankListLayerTest : public view_testing::MetaDialogStage {
protected:
    void SetUp() override {
        // Has to be in place before the stage is set up, so that the strips read the object that
        // scores() fills.
        parts->socialGameData = gameData;
        MetaDialogStage::SetUp();
        open();
    }
    void logIn() {
        LogInSocial("me");
        parts->socialManager->currentUser = std::make_shared<FakeSocialUser>("me", "Mia");
        // The player is entered among the friends as well, since "me" can be one of the rows and
        // is then looked up by id like the others.
        parts->socialManager->friends["me"] = parts->socialManager->currentUser;
        gameData->Init("me", runtime->GetUserData());
    }
    // Friends with scores (in thousands) on levels; unknown to the social manager when absent.
    void scores(const std::map<std::string, std::map<int, int>>& byFriend, int myScore = 0) {
        Json::Value friends(Json::arrayValue);
        for (const auto& [id, levels] : byFriend) {
            Json::Value high(Json::objectValue);
            for (const auto& [level, score] : levels) {
                // JSON object keys are strings, so the level number is converted: {1: 9} becomes
                // {"1": 9}.
                high[std::to_string(level)] = score;
            }
            Json::Value record;
            record["user_facebook_id"] = id;
            Json::Value text;
            text["high_scores"] = high;
            // The scores are written to text first, because the record carries them as a JSON
            // string and not as a nested object.
            record["user_level_scores"] = Json::FastWriter().write(text);
            friends.append(record);
            // Users already present are kept, so repeated calls reuse the same social user. A test
            // that wants an unknown friend must erase it after this call.
            if (!parts->socialManager->friends.contains(id)) {
                parts->socialManager->friends[id] = std::make_shared<FakeSocialUser>(id, id);
            }
        }
        gameData->UpdateUserScores(friends);
        // A new record each time, so no score from an earlier call lingers. With myScore 0 it has
        // no entry for the level and the player gets no row.
        auto me = std::make_shared<ScoredUserData>();
        if (myScore > 0) {
            me->scores[kLevel] = myScore;
        }
        gameData->UpdatePlayerFBScore(me);
    }
    // Logged in, friends f0 .. f9 scoring 100 down to 91 on the level, the pre-level strip.
    KQRankListLayer* tenFriends() {
        logIn();
        std::map<std::string, std::map<int, int>> friends;
        for (int i = 0; i < 10; ++i) {
            // The scores are distinct and fall with the index, so the expected order f0 to f9 does
            // not depend on how ties are broken.
            friends["f" + std::to_string(i)] = {{kLevel, 100 - i}};
        }
        scores(friends);
        KQRankListLayer* list = strip("Host.ccbi");
        list->InitByLevel(kLevel, true);
        return list;
    }
    // Writes the host file and loads it at once. Two strips alive in one test are given different
    // file names so that each has its own host.
    KQRankListLayer* strip(const std::string& hostName) {
        const std::string path = engine::FileUtils::shared().writablePath() + hostName;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is loaded.
        std::ofstream(path) << HostFile();
        KQCCBDialog* host = m_pScene->loadFromFile(path);
        EXPECT_NE(host, nullptr);
        return host ? dynamic_cast<KQRankListLayer*>(host->GetNodeHelper().GetVar("m_pRankList"))
                    : nullptr;
    }
    static KQCCBAnimNode* row(KQRankListLayer* list, int index) {
        auto* first = dynamic_cast<KQCCBAnimNode*>(list->GetNodeHelper().GetVar("m_pFriendNode1"));
        std::vector<KQCCBAnimNode*> rows;
        // Rows beyond the first two have no member name, so they are found as siblings of the
        // first, in child order. Other node types are skipped, and an index past the last row
        // throws from at().
        for (engine::Node* child : first->parent()->children()) {
            if (auto* r = dynamic_cast<KQCCBAnimNode*>(child)) {
                rows.push_back(r);
            }
        }
        return rows.at(static_cast<std::size_t>(index));
    }
    static std::string text(KQCCBAnimNode* row, const std::string& part) {
        return dynamic_cast<engine::SystemFontLabel*>(row->GetNodeHelper().GetVar(part))->string();
    }
    static bool shown(KQCCBDialog* dialog, const std::string& member) {
        return dialog->GetNodeHelper().GetVar(member)->isVisible();
    }
    // No running animation gives a null name, which is turned into an empty string so that it can
    // be compared like the others.
    static std::string playing(KQCCBAnimNode* row) {
        const char* name = GetRunningCCBAnimation(row);
        return name ? name : "";
    }

    // The lambda puts off the runtime lookup until it is needed, as this member exists before
    // SetUp has created the runtime.
    std::shared_ptr<KQSocialGameDataImpl> gameData = std::make_shared<KQSocialGameDataImpl>(
        [] { return KQGameRuntimeImpl::GetExistingInstance()->GetLevelLogic(); });
};

TEST_F(KQRankListLayerTest, LoggedOutTheLoginShowsAndTheRowsFillOnTheFriendsAfterLogin) {
    KQRankListLayer* list = strip("Host.ccbi");
    ASSERT_NE(list, nullptr);
    list->InitByLevel(kLevel, true);
    EXPECT_FALSE(shown(list, "m_pFacebookLogin"));
    EXPECT_TRUE(shown(list, "m_pFacebookLogout"));
    EXPECT_TRUE(list->GetShownIds().empty());

    logIn();
    scores({{"ann", {{kLevel, 7}}}});
    // A successful login only swaps the two nodes. The rows stay empty until the friends are
    // reported as changed, even though their scores are already there.
    list->OnLoginSuccessImplementation();
    EXPECT_TRUE(shown(list, "m_pFacebookLogin"));
    EXPECT_FALSE(shown(list, "m_pFacebookLogout"));
    EXPECT_TRUE(list->GetShownIds().empty());
    list->OnFriendChangedImplementation();
    EXPECT_EQ(list->GetShownIds(), std::vector<std::string>{"ann"});
    // The stored 7 is in thousands and is shown with a separator.
    EXPECT_EQ(text(row(list, 0), "Score"), "7,000");
    EXPECT_EQ(text(row(list, 0), "Name"), "ann");
}

TEST_F(KQRankListLayerTest, NobodyScoredShowsTheEmptyNodeAndHidesTheScrollArea) {
    logIn();
    // Ann has a score, but on the other level, so nobody is ranked on the one the strip shows.
    scores({{"ann", {{kOtherLevel, 7}}}});
    KQRankListLayer* list = strip("Host.ccbi");
    list->InitByLevel(kLevel, true);
    EXPECT_TRUE(shown(list, "m_pEmptyNode"));
    EXPECT_FALSE(shown(list, "m_pFriendScroll"));
    EXPECT_FALSE(shown(list, "m_pMeNode"));
    // -1 is the rank of a player without a row; real ranks start at 1.
    EXPECT_EQ(list->GetMyRank(), -1);
}

TEST_F(KQRankListLayerTest, RowsAreSpacedLikeTheFirstTwoWithMedalsForTheFirstThree) {
    KQRankListLayer* list = tenFriends();
    ASSERT_EQ(list->GetShownIds().size(), 10u);
    EXPECT_EQ(list->GetShownIds().front(), "f0");
    for (int i = 0; i < 10; ++i) {
        // Only the first two positions come from the file. The rest continue the pattern, so the
        // tenth row stands at 40 + 70 * 9 = 670.
        EXPECT_FLOAT_EQ(row(list, i)->position().x, 40.0f + 70.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(row(list, i)->position().y, 55.0f) << i;
    }
    // 2 * 40 + 70 * 9.
    EXPECT_FLOAT_EQ(list->GetScrollView()->getContainer()->contentSize().width, 710.0f);
    KQCCBNodeHelper& first = row(list, 0)->GetNodeHelper();
    EXPECT_TRUE(first.GetVar("H1")->isVisible());
    EXPECT_FALSE(first.GetVar("H2")->isVisible());
    EXPECT_FALSE(first.GetVar("Rank")->isVisible());
    KQCCBNodeHelper& fourth = row(list, 3)->GetNodeHelper();
    EXPECT_TRUE(fourth.GetVar("Rank")->isVisible());
    EXPECT_FALSE(fourth.GetVar("H3")->isVisible());
    // Index 3 is the fourth row: indexes count from 0, places from 1.
    EXPECT_EQ(text(row(list, 3), "Rank"), "4");
}

TEST_F(KQRankListLayerTest, AFewRowsKeepTheViewWidthAndTheDotsStayAtTheFirst) {
    logIn();
    scores({{"ann", {{kLevel, 9}}}, {"bob", {{kLevel, 8}}}, {"cid", {{kLevel, 7}}}});
    KQRankListLayer* list = strip("Host.ccbi");
    list->InitByLevel(kLevel, true);
    // Three rows would need 2 * 40 + 70 * 2 = 220, less than the view, so the content keeps the
    // view's width of 256.
    EXPECT_FLOAT_EQ(list->GetScrollView()->getContainer()->contentSize().width, 256.0f);
    // The dots are laid out in Update, so one frame is run by hand before they are checked.
    list->Update(1.0f / 60);
    // The dot of the current position is the largest, and the others shrink with their distance
    // from it. The z order falls the same way, from 10 to 6, so larger dots lie above smaller
    // ones.
    const float scales[] = {1.5f, 1.0f, 0.9f, 0.85f, 0.8f};
    for (int k = 0; k < 5; ++k) {
        auto* dot = dynamic_cast<engine::Sprite*>(
            list->GetNodeHelper().GetVar("m_pDot" + std::to_string(k + 1)));
        EXPECT_FLOAT_EQ(dot->scaleX(), scales[k]) << k;
        EXPECT_EQ(dot->zOrder(), 10 - k) << k;
    }
}

TEST_F(KQRankListLayerTest, TheDotsFollowTheScrollToTheEnd) {
    KQRankListLayer* list = tenFriends();
    // Far beyond the end, which lies at 256 - 710 = -454, so the last dot must be the current one
    // however the offset is limited.
    list->GetScrollView()->setContentOffset({-10000, 0});
    list->Update(1.0f / 60);
    auto* last = dynamic_cast<engine::Sprite*>(list->GetNodeHelper().GetVar("m_pDot5"));
    auto* first = dynamic_cast<engine::Sprite*>(list->GetNodeHelper().GetVar("m_pDot1"));
    EXPECT_FLOAT_EQ(last->scaleX(), 1.5f);
    EXPECT_EQ(last->color(), (engine::Color3B{255, 32, 25}));
    EXPECT_FLOAT_EQ(first->scaleX(), 0.8f);
    EXPECT_EQ(first->color(), (engine::Color3B{212, 212, 212}));
}

TEST_F(KQRankListLayerTest, TheResultStripComparesWithThePreLevelStripOfTheSameLevel) {
    logIn();
    // Before the level: A 9, Me 8, B 7.
    scores({{"A", {{kLevel, 9}}}, {"B", {{kLevel, 7}}}}, 8);
    // Opened as the pre-level strip, which makes its order the one later result strips of this
    // level are compared with.
    KQRankListLayer* before = strip("PreLevel.ccbi");
    before->InitByLevel(kLevel, true);
    EXPECT_EQ(before->GetShownIds(), (std::vector<std::string>{"A", "me", "B"}));
    EXPECT_EQ(before->GetMyRank(), 2);
    EXPECT_FALSE(row(before, 1)->GetNodeHelper().GetVar("Heart")->isVisible());

    // After it: Me 12, B 10, A 9.
    scores({{"A", {{kLevel, 9}}}, {"B", {{kLevel, 10}}}}, 12);
    KQRankListLayer* after = strip("Result.ccbi");
    after->InitByLevel(kLevel, false);
    EXPECT_EQ(after->GetShownIds(), (std::vector<std::string>{"me", "B", "A"}));
    // Places are compared with the remembered A, me, B: me goes from second to first and B from
    // third to second, while A drops from first to third.
    EXPECT_EQ(playing(row(after, 0)), "Up");
    EXPECT_EQ(playing(row(after, 1)), "Up");
    EXPECT_EQ(playing(row(after, 2)), "Down");
    // Only those who were ahead of the player and are now behind count as passed. B was already
    // behind before the level, so its own climb does not put it here.
    EXPECT_EQ(after->GetPassedIds(), std::vector<std::string>{"A"});
    EXPECT_EQ(after->GetPassedScores(), std::vector<int32_t>{9000});
    EXPECT_EQ(after->GetMyRank(), 1);
    EXPECT_EQ(after->GetMyScore(), 12000);
    EXPECT_TRUE(shown(after, "m_pMeNode"));
    // The result strip leaves the remembered order alone.
    EXPECT_EQ(KQRankListLayer::GetRememberedIds(), (std::vector<std::string>{"A", "me", "B"}));

    // The same places again play "Appear"; another level plays nothing and passes nobody.
    frames(40);
    scores({{"A", {{kLevel, 9}, {kOtherLevel, 3}}}, {"B", {{kLevel, 7}}}}, 8);
    // The same strip is filled again, now in the remembered order A, me, B, so nobody has moved
    // and the list of passed friends is emptied.
    after->InitByLevel(kLevel, false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(playing(row(after, i)), "Appear") << i;
    }
    EXPECT_TRUE(after->GetPassedIds().empty());
    frames(40);
    // The remembered order belongs to kLevel and is not used for another level. Only A has a score
    // here, so the strip shrinks to one row.
    after->InitByLevel(kOtherLevel, false);
    EXPECT_EQ(after->GetShownIds(), std::vector<std::string>{"A"});
    EXPECT_EQ(playing(row(after, 0)), "");
    EXPECT_TRUE(after->GetPassedIds().empty());
}

TEST_F(KQRankListLayerTest, AHeartGoesOnceAndItsItemIsDisabledWhenSent) {
    logIn();
    // The qualified call goes past the recording override to the real setter. The sent heart is
    // noted for the current user, so the id must be set first.
    runtime->GetSocialUserData()->KQSocialUserData::SetCurrentUserId("me");
    runtime->GetSocialUserData()->AddFriendDailySendHeart("B");
    scores({{"A", {{kLevel, 9}}}, {"B", {{kLevel, 7}}}});
    KQRankListLayer* list = strip("Host.ccbi");
    list->InitByLevel(kLevel, true);
    auto* heartA =
        dynamic_cast<engine::ImageMenuItem*>(row(list, 0)->GetNodeHelper().GetVar("Heart"));
    auto* heartB =
        dynamic_cast<engine::ImageMenuItem*>(row(list, 1)->GetNodeHelper().GetVar("Heart"));
    // A heart already sent stays visible and is only disabled, unlike the player's own row, where
    // it is hidden.
    EXPECT_TRUE(heartB->isVisible());
    EXPECT_FALSE(heartB->isEnabled());
    ASSERT_TRUE(heartA->isEnabled());
    // Activating the item asks for the heart but does not disable it yet. The item stays enabled
    // until the completion, held back by the fake, is called with the ids that were served.
    heartA->activate();
    EXPECT_TRUE(journalHas("KQSocialManager::GiveFriendHeart A"));
    EXPECT_TRUE(heartA->isEnabled());
    ASSERT_EQ(parts->socialManager->heartCompletions.size(), 1u);
    parts->socialManager->heartCompletions[0]({"A"});
    EXPECT_FALSE(heartA->isEnabled());
}

TEST_F(KQRankListLayerTest, AFriendTheNetworkDoesNotKnowEndsTheRows) {
    logIn();
    scores({{"A", {{kLevel, 9}}}, {"B", {{kLevel, 8}}}, {"C", {{kLevel, 7}}}});
    // Erased after scores(), which would otherwise add the user again. B keeps its score record
    // but its id is left out, while C, ranked below, still appears.
    parts->socialManager->friends.erase("B");
    KQRankListLayer* list = strip("Host.ccbi");
    list->InitByLevel(kLevel, true);
    EXPECT_EQ(list->GetShownIds(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(KQRankListLayerTest, WithoutARequiredMemberTheHostIsFatal) {
    for (const char* member : kRequired) {
        // One file per member, so each load reads a host lacking exactly that one.
        const std::string path =
            engine::FileUtils::shared().writablePath() + "Without" + member + ".ccbi";
        std::ofstream(path) << HostFile(member);
        EXPECT_FATAL(m_pScene->loadFromFile(path), "Miss control!") << member;
    }
}

TEST_F(KQRankListLayerTest, ARowWithoutItsNameOrRankIsFatal) {
    logIn();
    // One ranked friend is enough to have a row filled, which is when the row's own members are
    // asked for.
    scores({{"A", {{kLevel, 9}}}});
    for (const std::string part : {"Name", "Rank"}) {
        std::string host = HostFile();
        const std::string rowFile = "ccbanim/FriendRank.ccbi";
        // Both row entries of the host are pointed at the reduced row file. The search resumes at
        // the replaced position, so the loop ends only because the new path does not contain the
        // searched one.
        for (std::size_t at = host.find(rowFile); at != std::string::npos;
             at = host.find(rowFile, at)) {
            host.replace(at, rowFile.size(), fileWithout(rowFile, part));
        }
        const std::string path =
            engine::FileUtils::shared().writablePath() + "HostWithout" + part + ".ccbi";
        std::ofstream(path) << host;
        // The strip is filled inside the checked block, since this message names a single missing
        // row member, unlike the one for the strip's own members at load.
        EXPECT_FATAL(
            {
                KQCCBDialog* dialog = m_pScene->loadFromFile(path);
                dynamic_cast<KQRankListLayer*>(dialog->GetNodeHelper().GetVar("m_pRankList"))
                    ->InitByLevel(kLevel, true);
            },
            "miss var \"" + part + "\"");
    }
}

}  // namespace
