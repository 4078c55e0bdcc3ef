// The weekly tournament's map on the game scene, entered through the view manager with the
// game's own tournament logic and a loopback event server: the nodes built on the first open,
// logged-in frame, the reward boxes at their offset (hidden once passed, previewed on a tap,
// shown again as received), the count-downs, the level taps under the display's permission,
// the end of the tournament on entry, the display's buttons and the automatic play step.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQEventMapLayer.h"
#include "Classes/View/Dialogs/KQEventMapUILayer.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/BillboardNodeRoot.h"
#include "Classes/View/Level/KQProjectNode.h"
#include "Classes/View/Scenes/GameScene.h"
#include "Classes/View/WorldMap/KQTextureLine.h"
#include "Classes/View/WorldMap/KQWorldMapLayer.h"
#include "EventStage.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageMenuItem.h"
#include "engine/widgets/Menu.h"
#include "libQorSDK/core/internal/GameOptions.h"
#include "libQorSDK/core/internal/QorEventListener.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/LevelTableFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using Week = KQWeekEventLogicImpl;
using WeekTable = KQLevelTable<LEVEL_EVENT_TABLE_ENTRY>;

// Plays the map against a loopback server that answers getscore and a clock the tests can advance.
// SetUp() puts the game scene in place and loads the tournament; enter() logs in and goes through
// the view manager, which makes the map. bindRows() has to come before enter(), because nodes and
// boxes are built once from the level table. After that the tests call the handlers directly and
// run frames wherever the map queues work until no dialog is in the way.
constexpr float kNear = 1e-3f;
// A getscore reply with the first level's record: the display allows play.
constexpr const char* kWithFirstLevel =
    R"({"selfRank": 50, "curLevelId": 10001,
        "records": {"10001": {"bIsOpened": true, "iHighScore": 3}}})";

// A tournament row at the map place with the extras; its level file is a demo world level's
// from the data package.
Json::Value Row(int32_t id, KQLEVEL_TYPE type, int32_t y, int32_t reward, int32_t score) {
    // The shared helper supplies the common columns; the ones set below are those the map reads
    // for places and boxes.
    Json::Value row = testing_support::LevelRow(id, type);
    // The end of the map is a place without a level to play, so it gets no level file here.
    if (type != KQLEVEL_TYPE_END_OF_MAP) {
        row["LevelFile"] = "levels/level_001.bin";
    }
    row["OffsetX"] = 40;
    row["OffsetY"] = y;
    // 0 means no reward and no score. A level with either one gets a box, and the score counts in
    // thousands.
    row["extra_reward"] = reward;
    row["extra_score"] = score;
    return row;
}

class KQEventMapLayerTest : public view_testing::EventStage {
protected:
    void SetUp() override {
        EventStage::SetUp();
        // View 1: the game scene of world scene 1 replaces the stage's (a tutorial was seen,
        // so the game starts on the map).
        // A social player is offered no play with friends on the way.
        user().SetIntroTriggered(1);
        // Both user settings must be in place before the switch below, which acts on them while
        // the scene comes up.
        user().SetSocialUserId("me");
        m_pView->SwitchGameScene(LOADING_GUEST_LOGIN, 1);
        frames(kAppearFrames);
        // A fatal failure in SetUp() makes the test framework skip the test body, so no test runs
        // on the wrong scene.
        ASSERT_NE(dynamic_cast<GameScene*>(runningLayer()), nullptr);
        // Whatever the scene opened by itself is removed, so the tests start from an empty stack
        // and topFile() reads "-".
        popAll();
        loadWeek(weekDesc());
    }
    // The demo tournament's levels replaced by the rows.
    void bindRows(std::initializer_list<Json::Value> rows) {
        auto table = std::make_shared<WeekTable>();
        table->LoadLevels(testing_support::LevelRows(rows));
        // The tournament logic and the level logic share this one table. Both have to be given it,
        // or the map and the level lookups would work from different rows.
        week().SetLevelTable(table);
        m_pRuntime->GetLevelLogic()->BindWeekTable(table);
    }
    // Logged in, then on the map through the view manager, its "Appear" run out.
    void enter(const std::string& getscore = kWithFirstLevel) {
        // Logging in first lets the map build its nodes within the appear frames run below.
        logInWeek(getscore);
        m_pView->EnterWeekEvent();
        m_pMap = m_pView->GetEventMapLayer();
        // This ASSERT ends only enter(), so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
        // before they use a null map.
        ASSERT_NE(m_pMap, nullptr) << m_pView->GetViewState();
        frames(kAppearFrames);
    }
    // Reads the place from the billboard record and not from the node's own position. A missing
    // record fails the test and yields a default point, so the caller's comparison can still run.
    engine::Point basePoint(KQEventMapLayer* map, engine::Node* node) const {
        const BillboardNode* record = map->GetBillboardRoot()->GetNode(node);
        EXPECT_NE(record, nullptr);
        return record ? record->basePoint : engine::Point{};
    }
    static void expectAt(engine::Point actual, engine::Point expected) {
        EXPECT_NEAR(actual.x, expected.x, kNear);
        EXPECT_NEAR(actual.y, expected.y, kNear);
    }
    GameBaseScene* scene() const { return runningLayer(); }
    std::string topFile() const {
        KQCCBDialog* dialog = scene()->getTopDialog();
        return dialog ? dialog->GetFileName() : "-";
    }
    void popAll() {
        // Empties the whole stack first and then runs the disappear frames once for all the
        // dialogs.
        while (scene()->getTopDialog()) {
            scene()->popDialog();
        }
        frames(kDisappearFrames);
    }
    // The box's button, pressed.
    void tapBox(KQEventMapLayer* map, int32_t levelId) {
        // Calls the handler with the box's own button as the sender, since the handler gets
        // nothing else to tell the level by. at() throws for a level that has no box.
        map->onBoxBonus(map->GetBoxes().at(levelId)->GetNodeHelper().GetVar("Button"));
        frames(kAppearFrames);
    }
    std::vector<std::string> posts() const {
        std::vector<std::string> lines;
        // The journal is never cleared here, so the result holds the posts since the start of the
        // test.
        for (const std::string& line : *parts->journal) {
            if (line.starts_with("KQSocialManager::PostGameMessage")) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // Set by enter() alone; a test that loads the map itself keeps its own pointer. The fixture
    // does not own the map.
    KQEventMapLayer* m_pMap = nullptr;
};

TEST_F(KQEventMapLayerTest, TheNodesComeOnTheFirstFrameTheTournamentIsOpenAndLoggedIn) {
    auto* map = dynamic_cast<KQEventMapLayer*>(scene()->loadFromFile("EventMapLayer.ccbi"));
    ASSERT_NE(map, nullptr);
    frames(kAppearFrames);
    // The map has been through its appear frames, yet without a login it has built nothing.
    EXPECT_EQ(map->GetLevelNode(10001), nullptr);
    logInWeek(kWithFirstLevel);
    frames(1);
    // The demo tournament: level 10001 with reward 16, then the end of the map.
    engine::ImageMenuItem* first = map->GetLevelNode(10001);
    ASSERT_NE(first, nullptr);
    // The end of the map gets a node too, although it is not a level to play.
    ASSERT_NE(map->GetLevelNode(10002), nullptr);
    expectAt(basePoint(map, first), {0, 60});
    EXPECT_FLOAT_EQ(map->GetBillboardRoot()->GetNode(first)->scaleX, 0.5f);
    EXPECT_NE(map->GetTextureLine(), nullptr);
    // The avatar stands 14 above the current level's place.
    expectAt(basePoint(map, map->GetAvatar()), {0, 74});
    // One box for two rows: the end of the map has neither reward nor score.
    ASSERT_EQ(map->GetBoxes().size(), 1u);
    KQCCBAnimNode* box = map->GetBoxes().at(10001);
    // The offset comes from the view config, so the expectation follows a change of the config.
    const KQPoint offset = kq_GetViewConfig().GetEventBoxOffset();
    expectAt(basePoint(map, box), {offset.x, 60 + offset.y});
    EXPECT_FLOAT_EQ(map->GetBillboardRoot()->GetNode(box)->scaleX, 0.3f);
    EXPECT_TRUE(box->isVisible());
    // Built once.
    frames(2);
    // The same pointers after two more frames show that the nodes were kept and not rebuilt.
    EXPECT_EQ(map->GetLevelNode(10001), first);
    EXPECT_EQ(map->GetBoxes().at(10001), box);
}

TEST_F(KQEventMapLayerTest, AScoreOnlyLevelHasABoxAndPassedLevelsLoseTheirs) {
    // One row with only a reward, two with only a score and an end without either, which makes
    // three boxes.
    bindRows({Row(10001, KQLEVEL_TYPE_NORMAL, 120, 16, 0),
              Row(10002, KQLEVEL_TYPE_NORMAL, 240, 0, 5),
              Row(10003, KQLEVEL_TYPE_NORMAL, 360, 0, 2147483),
              Row(10004, KQLEVEL_TYPE_END_OF_MAP, 480, 0, 0)});
    ASSERT_NO_FATAL_FAILURE(enter());
    KQEventMapLayer* map = m_pMap;
    ASSERT_EQ(map->GetBoxes().size(), 3u);
    eventPlayer()->SetCurrentLevel(10002, false);
    // The change of the current level is brought to the boxes by this call; no frame runs in
    // between.
    map->UpdateLevelNodes();
    EXPECT_FALSE(map->GetBoxes().at(10001)->isVisible());
    EXPECT_TRUE(map->GetBoxes().at(10002)->isVisible());
    // The index counts from 0, so the third row is 2.
    EXPECT_EQ(map->GetLevelIndexByID(10003), 2);

    tapBox(map, 10002);
    ASSERT_EQ(topFile(), "EventBoxRewards.ccbi");
    KQCCBDialog* box = scene()->getTopDialog();
    // The table holds 5, shown as 5 x 1000 with a separator.
    EXPECT_EQ(text(box, "Score"), "5,000");
    EXPECT_EQ(text(box, "Desc"), "You will Receive:");
    EXPECT_EQ(text(box, "m_pButtonLabel"), "OK");
    EXPECT_FALSE(shows(box, "Effect"));
    popAll();
    // The downloaded table's score times a thousand does not overflow.
    tapBox(map, 10003);
    // 2,147,483 x 1000 is 647 below the largest signed 32-bit value, 2,147,483,647. A table value
    // one higher would give 2,147,484,000 and pass it.
    EXPECT_EQ(text(scene()->getTopDialog(), "Score"), "2,147,483,000");
}

TEST_F(KQEventMapLayerTest, ABoxPreviewsItsRewardAndAReceivedOneIsSharedOnOk) {
    ASSERT_NO_FATAL_FAILURE(enter());
    KQEventMapLayer* map = m_pMap;
    tapBox(map, 10001);
    KQCCBDialog* preview = scene()->getTopDialog();
    ASSERT_EQ(topFile(), "EventBoxRewards.ccbi");
    // 16 in the demo row is the key of the reward; 5 is the amount found under it.
    EXPECT_EQ(text(preview, "RewardNum"), "5");
    EXPECT_EQ(text(preview, "Score"), "0");
    EXPECT_EQ(preview->GetNodeHelper().GetVar("RewardIcon")->children().size(), 1u);
    // A box tap while a dialog is up does nothing.
    tapBox(map, 10001);
    // The second tap ran its appear frames as well, so a second dialog would have been on the
    // stack by now.
    EXPECT_EQ(scene()->getDialogStack().size(), 1u);
    dynamic_cast<KQMessageBox*>(preview)->onOK(nullptr);
    frames(kDisappearFrames);
    // The preview's button only closes it. The share belongs to the received form of the same
    // dialog.
    EXPECT_TRUE(posts().empty());

    // The level's extra reward was executed: the box comes as received once the map may act.
    QorEventListener popUps;
    int rewards = 0;
    // Counts the pop-up events, so the test can tell that the received box announces itself
    // exactly once.
    popUps.ListenOnEvent(KQ_GAME_EVENT_POPUP_REWARD, [&](const QorEvent&) { ++rewards; });
    const LEVEL_EVENT_TABLE_ENTRY* entry = m_pRuntime->GetLevelLogic()->GetLevelEventEntry(10001);
    QorEventManager::GetInstance()->DispatchEvent(KQEventLevelRewardExecutedEvent(nullptr, entry));
    // The event is handled by queueing the box; nothing shows until the map gets a frame.
    EXPECT_EQ(topFile(), "-");
    // One frame lets the map run what was queued, and the rest plays the dialog's appearance.
    frames(1 + kAppearFrames);
    ASSERT_EQ(topFile(), "EventBoxRewards.ccbi");
    KQCCBDialog* received = scene()->getTopDialog();
    EXPECT_EQ(text(received, "Desc"), "You Received:");
    EXPECT_EQ(text(received, "m_pButtonLabel"), "Share");
    EXPECT_EQ(rewards, 1);
    dynamic_cast<KQMessageBox*>(received)->onOK(nullptr);
    // front() below needs a post to be there, hence the ASSERT.
    ASSERT_EQ(posts().size(), 1u);
    // Title, message and icon are joined by " | " in the journal. The !NAME mark is still
    // unreplaced at this point, and the icon is read from the runtime config instead of being
    // spelled out.
    EXPECT_EQ(posts().front(),
              "KQSocialManager::PostGameMessage Reward of Weekend Event | !NAME received Level "
              "Rewards from Garden 1 of Weekly Event! Get your Rewards now! | " +
                  KQRuntimeConfigText("FB_WEEKEVENT_3LEVEL_REWARD_SHARE_ICON_URL"));
}

TEST_F(KQEventMapLayerTest, ABoxWhoseRewardIsNotInTheTableIsLoggedAndShowsNothing) {
    bindRows({Row(10001, KQLEVEL_TYPE_NORMAL, 120, 999, 0),
              Row(10002, KQLEVEL_TYPE_END_OF_MAP, 480, 0, 0)});
    ASSERT_NO_FATAL_FAILURE(enter());
    KQEventMapLayer* map = m_pMap;
    // The capture starts after the map is entered, so lines logged while entering are not
    // searched.
    testing_support::LogCapture log;
    // Called directly instead of through a tap, because the tap handler does not hand back the
    // result that tells whether a box was shown.
    EXPECT_FALSE(map->ShowBoxBonus(*m_pRuntime->GetLevelLogic()->GetLevelEventEntry(10001),
                                   "You will Receive:", false));
    EXPECT_TRUE(log.contains("ShowBoxBonus:378, reward does not exist 999", 2));
    EXPECT_EQ(topFile(), "-");
}

TEST_F(KQEventMapLayerTest, ALevelWaitingForItsStartCountsDownEachFrameThenReadsReady) {
    ASSERT_NO_FATAL_FAILURE(enter());
    KQEventMapLayer* map = m_pMap;
    Json::Value records;
    ParseJsonText(R"({"records": {"10001": {"bIsOpened": true, "iStartTime": )" +
                      std::to_string(kNow + 65) + "}}}",
                  records, false);
    // The start time lies 65 seconds after the clock's present value. The records are replaced
    // behind the map's back, so it takes the next frame to show them.
    eventPlayer()->SetLevelRecords(records);
    frames(1);
    KQCCBAnimNode* node = map->GetLevelAnimNode(10001);
    EXPECT_TRUE(shows(node, "Timer"));
    EXPECT_FALSE(shows(node, "Ready"));
    // 65 seconds are one minute and five seconds.
    EXPECT_EQ(text(node, "CountDown"), "00:01:05");
    // Exactly the remaining time: with 0 seconds left the level already counts as ready.
    m_kClock.Advance(65);
    frames(1);
    EXPECT_FALSE(shows(node, "Timer"));
    EXPECT_TRUE(shows(node, "Ready"));
}

TEST_F(KQEventMapLayerTest, ALevelTapStartsTheLevelOnlyWithTheDisplaysPermission) {
    // This reply has no "records", unlike the default one, so the login alone does not allow play.
    ASSERT_NO_FATAL_FAILURE(enter(R"({"selfRank": 40, "curLevelId": 10001})"));
    KQEventMapLayer* map = m_pMap;
    // The selected level is static and outlives a test, so it is reset here before 0 can mean that
    // nothing was started.
    KQViewManagerImpl::SetCurSelLevelID(0);
    // Logged in without the first level's record: the display asks for it and refuses.
    map->onSelectLevel(map->GetLevelNode(10001));
    EXPECT_EQ(KQViewManagerImpl::GetCurSelLevelID(), 0);

    // From here on the server answers with the first level's record, which is what the display
    // lacks.
    m_kServer.reply("/week/getscore", testing_support::LoopbackServer::Envelope([] {
                        Json::Value value;
                        ParseJsonText(kWithFirstLevel, value, false);
                        return value;
                    }()));
    // The reply comes over the loopback connection some time later, so the permission is polled
    // instead of checked once.
    ASSERT_TRUE(until([&] { return map->GetUILayer()->CanPlayLevel(); }));
    map->onSelectLevel(map->GetLevelNode(10001));
    frames(kAppearFrames);
    EXPECT_EQ(map->GetSelectedLevel(), 10001);
    // A level start is recorded twice, in the map and in the view manager, and the two must agree.
    EXPECT_EQ(KQViewManagerImpl::GetCurSelLevelID(), 10001);
    EXPECT_EQ(topFile(), "EventLevelStartLayer.ccbi");

    // Without a display every tap is refused.
    popAll();
    // Still 10001 from the start above. Without the reset, the check below could not tell a
    // refused tap from an accepted one.
    KQViewManagerImpl::SetCurSelLevelID(0);
    KQEventMapUILayer* display = map->GetUILayer();
    map->SetUILayer(nullptr);
    EXPECT_FALSE(map->CanPlayLevel(10001));
    map->onSelectLevel(map->GetLevelNode(10001));
    EXPECT_EQ(KQViewManagerImpl::GetCurSelLevelID(), 0);
    // The display was only taken off for this check; it is put back so that the map is whole again
    // when the test ends.
    map->SetUILayer(display);
}

TEST_F(KQEventMapLayerTest, ItsAppearanceTiltsTheMapAndHidesTheWorldMapBelow) {
    ASSERT_NO_FATAL_FAILURE(enter());
    auto* world = dynamic_cast<KQWorldMapLayer*>(m_pRuntime->GetWorldMapLayer());
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(world->isVisible());
    // 42 frames at 60 a second are 0.7 s, enough for the full tilt whatever part of it the appear
    // frames have already played.
    frames(42);  // the rest of the 0.7 s tilt
    auto* tilt = dynamic_cast<KQProjectNode*>(m_pMap->GetNodeHelper().GetVar("m_pProjNode"));
    EXPECT_NEAR(tilt->GetProjector().m_fAngle, 0.3f, kNear);
    // Leaving shows the world map again.
    m_pView->ExitWeekEvent();
    EXPECT_TRUE(world->isVisible());
}

TEST_F(KQEventMapLayerTest, TheViewManagersQueuedCallbacksRunOnTheMapWhenItMayAct) {
    ASSERT_NO_FATAL_FAILURE(enter());
    int ran = 0;
    m_pView->ShowBuyFruitLayer();
    // The dialog opened just before is what holds the callback back; without it the map could run
    // it on the next frame.
    m_pView->AddDelayCallback([&ran] { ++ran; });
    frames(kAppearFrames);
    EXPECT_EQ(ran, 0);
    popAll();
    // A single frame after the stack is empty is enough, and the count of 1 shows that the
    // callback runs once.
    frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(KQEventMapLayerTest, HidingTheMapHidesTheDisplayAndShowingBringsBothBack) {
    ASSERT_NO_FATAL_FAILURE(enter());
    KQEventMapLayer* map = m_pMap;
    KQEventMapUILayer* display = map->GetUILayer();
    map->Hide();
    EXPECT_FALSE(map->isVisible());
    EXPECT_FALSE(display->isVisible());
    // A hidden display must also stop taking input, so both properties are checked.
    EXPECT_FALSE(display->GetCanOperate());
    map->Show();
    EXPECT_TRUE(display->isVisible());
    EXPECT_TRUE(display->GetCanOperate());
    // Blocking input reaches the display too, this time without hiding anything.
    map->SetCanOperate(false);
    EXPECT_FALSE(display->GetCanOperate());
    map->SetCanOperate(true);
}

TEST_F(KQEventMapLayerTest, ReenteringAnEndedTournamentTellsItsEndAndLeavesOnOk) {
    ASSERT_NO_FATAL_FAILURE(enter());
    KQEventMapLayer* map = m_pMap;
    // 86400 seconds are one day, which takes the clock past the end of the tournament.
    m_kClock.Advance(86400);
    map->EnterWorldMap(10001, false, false);
    frames(kAppearFrames);
    auto* box = dynamic_cast<KQMessageBox*>(scene()->getTopDialog());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetMessageLabel()->getString(), "Week event end!");
    box->onOK(nullptr);
    // The map is left within onOK() itself; no frame has to run before the state changes.
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_WORLD_MAP);
    EXPECT_EQ(m_pView->GetEventMapLayer(), nullptr);
}

TEST_F(KQEventMapLayerTest, TheDisplaysButtonsOpenTheirDialogsAndBackLeavesTheMap) {
    ASSERT_NO_FATAL_FAILURE(enter());
    KQEventMapLayer* map = m_pMap;
    KQEventMapUILayer* display = map->GetUILayer();
    // A handler, the tag its sender carries and the file expected on top, or "-" for none.
    struct Case {
        void (KQEventMapUILayer::*handler)(engine::Node*);
        int tag;
        const char* file;
    };
    // onAddItem() serves three buttons and goes by the sender's tag: 0 for hearts, 1 for fruit, 2
    // for crystals. Tag 3 belongs to none of them and opens nothing.
    for (const Case& c : {Case{&KQEventMapUILayer::onMail, 0, "Mail.ccbi"},
                          Case{&KQEventMapUILayer::onRankList, 0, "EventRank.ccbi"},
                          Case{&KQEventMapUILayer::onAddItem, 0, "RestoreHeartLayer.ccbi"},
                          Case{&KQEventMapUILayer::onAddItem, 1, "FruitStoreLayer.ccbi"},
                          Case{&KQEventMapUILayer::onAddItem, 2, "CrystalStoreLayerFirst.ccbi"},
                          Case{&KQEventMapUILayer::onAddItem, 3, "-"}}) {
        SCOPED_TRACE(c.file);
        // The Rc keeps the sender alive through the handler call and lets go of it at the end of
        // the pass.
        engine::Rc<engine::Node> sender(engine::Node::create());
        sender->setTag(c.tag);
        (display->*c.handler)(sender.get());
        frames(kAppearFrames);
        EXPECT_EQ(topFile(), c.file);
        // The case with tag 3 has no dialog, so there is nothing to check on top of it.
        if (scene()->getTopDialog()) {
            // Under the display's parent, and nothing more opens while it is up.
            EXPECT_EQ(scene()->getTopDialog()->parent(), display->parent());
            display->onRankList(nullptr);
            EXPECT_EQ(scene()->getDialogStack().size(), 1u);
            // Going back is refused while a dialog is up; the same call succeeds after the loop,
            // once the stack is empty.
            display->onBackToWorld(nullptr);
            EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_EVENT_MAP);
        }
        // Each case needs an empty stack, since an open dialog would block the next handler.
        popAll();
    }
    display->onBackToWorld(nullptr);
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_WORLD_MAP);
    EXPECT_EQ(m_pView->GetEventMapLayer(), nullptr);
    // Leaving also takes the display off the map. The map is read through the pointer kept from
    // before, as the view manager no longer hands it out.
    EXPECT_EQ(map->GetUILayer(), nullptr);
}

TEST_F(KQEventMapLayerTest, TheBackKeyLeavesTheMapUnlessATutorialShows) {
    ASSERT_NO_FATAL_FAILURE(enter());
    KQEventMapLayer* map = m_pMap;
    KQEventMapUILayer* display = map->GetUILayer();
    parts->introManager->introActive = true;
    display->onBackKey();
    // The key press is ignored, not postponed: it takes a second press after the tutorial to
    // leave.
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_EVENT_MAP);
    parts->introManager->introActive = false;
    display->onBackKey();
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_WORLD_MAP);
}

TEST_F(KQEventMapLayerTest, AMapFileWithoutItsMenuIsFatal) {
    std::ifstream in(std::string(KQ_DEMO_ASSET_ROOT) + "/EventMapLayer.ccbi");
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string member = R"("name": "m_pMenu")";
    const std::size_t at = text.find(member);
    // If the demo file were written differently, replace() would throw on npos; this gives a plain
    // failure instead.
    ASSERT_NE(at, std::string::npos);
    // Renaming the member keeps the file well formed, so the error comes from the missing menu and
    // not from the parser.
    text.replace(at, member.size(), R"("name": "m_pMenu_dropped")");
    EXPECT_FATAL(scene()->loadFromFile(writableSceneFile("EventMapLayerWithoutMenu.ccbi", text)),
                 "miss control");
}

// The automatic play of the tournament's map (game option "autotest" 1).
class KQEventMapAutoTestTest : public KQEventMapLayerTest {
protected:
    void SetUp() override {
        // The option has to be set before the base SetUp(), which already creates the game scene.
        GameOptions::GetInstance().Parse({"autotest=1"});
        KQEventMapLayerTest::SetUp();
    }
    void TearDown() override {
        KQEventMapLayerTest::TearDown();
        // GameOptions is one object for the whole process, so an option left set would switch on
        // automatic play in the tests that follow.
        GameOptions::GetInstance().Clear();
    }
};

TEST_F(KQEventMapAutoTestTest, TheAutomaticStepStartsTheCurrentEventLevel) {
    bindRows({Row(10001, KQLEVEL_TYPE_NORMAL, 120, 0, 0),
              Row(10002, KQLEVEL_TYPE_NORMAL, 240, 0, 0),
              Row(10003, KQLEVEL_TYPE_END_OF_MAP, 480, 0, 0)});
    // Reset before entering, because the automatic step may start the level while enter() is still
    // running its frames.
    KQViewManagerImpl::SetCurSelLevelID(0);
    ASSERT_NO_FATAL_FAILURE(enter());
    KQEventMapLayer* map = m_pMap;
    // Every half second the runtime's driver steps the map when no dialog shows.
    ASSERT_TRUE(until([] { return KQViewManagerImpl::GetCurSelLevelID() == 10001; }));
    // The automatic step goes through the map's own selection, so the map holds the level as it
    // does after a tap.
    EXPECT_EQ(map->GetSelectedLevel(), 10001);
}

}  // namespace
