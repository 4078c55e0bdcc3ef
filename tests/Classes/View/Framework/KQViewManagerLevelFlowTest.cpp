// The view manager's level flow on the game runtime proper: a tapped level's first dialog,
// the level put on screen, the result after the outro and an ad, and the map entered again.
// The dialogs of the flow are recording stand-ins cached under their file names.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Intro/KQIntroView.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkManager.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQMetaDialogClasses.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Level/KQLevelViewClasses.h"
#include "Classes/View/Scenes/GameLoginScene.h"
#include "Classes/View/WorldMap/KQConfirmLayer.h"
#include "Classes/View/WorldMap/KQLevelFlowClasses.h"
#include "FlowStage.h"
#include "engine/app/Director.h"
#include "support/Economy/FakeWeekendSaleLogic.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeWorldMapLayer.h"

namespace {

using testing_support::FakeWorldMapLayer;
using testing_support::LogCapture;

// The confirm dialog's "Appear" (0.3 s): no button acts before its end.
constexpr int kConfirmAppearFrames = 18;

// A stand-in of a flow dialog, made without its scene file.
template <class Base>
class Standin : public Base {
public:
    static Standin* create() { return Base::initialised(new Standin()); }
};

// A pre-level dialog made without its scene file: it takes every level it is given.
class PreLevelStandin : public KQStartLevelLayer {
public:
    static PreLevelStandin* create() { return initialised(new PreLevelStandin()); }
    void AfterCreate() override {}
    void OnLoad() override {}
    // Accepts any level and stores its id, which the tests read back through GetLevelId().
    // Returning true tells the caller that the level was taken, so the dialog can go on to open.
    bool InitByLevel(int32_t levelId) override {
        m_iLevelId = levelId;
        return true;
    }
};

// The roadblock dialog without its scene file: it keeps the level it was opened for.
class ObstacleStandin : public KQObstacleLevelLayer {
public:
    static ObstacleStandin* create() { return initialised(new ObstacleStandin()); }
    void AfterCreate() override {}
    void OnLoad() override {}
    // openedFor starts at 0, so a value of 1 proves that the flow passed the tapped level on and
    // did not just push the dialog.
    void InitByLevel(int32_t levelId) override { openedFor = levelId; }
    int32_t openedFor = 0;
};

// Fixture for the flow. Its dialogs are prepared in advance and cached in the running layer, so
// when the view manager opens a file it gets the prepared object, and a test can compare top()
// with the stored pointer. Tests begin at the login scene with an empty stack; onWorldMap() moves
// them to the map view.
class KQViewManagerLevelFlowTest : public view_testing::FlowStage {
protected:
    // The login scene has to run before the first cache() call, because the cache belongs to the
    // running layer. Clearing the stack comes last, so a test can read top() == nullptr as
    // "nothing was opened".
    void SetUp() override {
        FlowStage::SetUp();
        m_pRuntime->InitWhenUserLogin("");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no body runs on without
        // the user data it reads.
        ASSERT_TRUE(m_pRuntime->IsUserInited());
        run(GameLoginScene::scene());
        startLevel = cache(PreLevelStandin::create(), "StartLevelLayer.ccbi");
        eventStartLevel = cache(PreLevelStandin::create(), "EventLevelStartLayer.ccbi");
        obstacle = cache(ObstacleStandin::create(), "ObstacleLevelLayer.ccbi");
        unlock = cache(Standin<KQUnlockLevelLayer>::create(), "UnlockLevel.ccbi");
        buyLives = cache(Standin<KQCCBDialog>::create(), "RestoreHeartLayer.ccbi");
        background = cache(Standin<KQBackgroundLayer>::create(), "BackgroundLayer.ccbi");
        levelFail = cache(Standin<KQCCBDialog>::create(), "LevelFailLayer.ccbi");
        outOfMoves = cache(Standin<KQCCBDialog>::create(), "OutOfMoveLayer.ccbi");
        // The login dialog is not part of the flow.
        clearStack();
    }
    // The fake map is a member of this fixture while the runtime keeps its address, so the address
    // is withdrawn before the fixture is destroyed. The deep link manager is a singleton: a link
    // left waiting would be seen by the next test in the process.
    void TearDown() override {
        m_pRuntime->SetWorldMapLayer(nullptr);
        KQDeepLinkManager::getInstance()->ResetForTests();
    }

    // Sets the dialog up with its file name and caches it under the same name, so that
    // GetFileName() and the lookup agree. The pointer comes back with its concrete type, ready to
    // be kept for later comparisons.
    template <class Dialog>
    Dialog* cache(Dialog* dialog, const std::string& file) {
        dialog->SetupDialog(file, nullptr);
        runningLayer()->setCachedObject(dialog, file);
        return dialog;
    }
    // Pops until popDialog() reports that nothing was left; the condition does the work, so the
    // body is empty.
    void clearStack() {
        while (runningLayer()->popDialog()) {
        }
    }
    const KQCCBDialog* top() const { return runningLayer()->getTopDialog(); }
    // The table row of level 1, changed by the test.
    LEVEL_TABLE_ENTRY& entryOfLevel1() {
        // The const is cast away to change the runtime's own row, not a copy, so the view
        // manager's next lookup sees the change. Tests that use this put the type and the week
        // event flag back before they end.
        return const_cast<LEVEL_TABLE_ENTRY&>(*m_pRuntime->GetLevelLogic()->GetLevelEntry(1));
    }
    void spendAllLives() {
        const std::shared_ptr<KQUserData> user = m_pRuntime->GetUserData();
        // The bound of 100 ends the loop even if DecreaseLife() stops lowering the count; the
        // assertion below then reports the lives that are left.
        for (int spent = 0; spent < 100 && user->GetCurrentLifeCount() > 0; ++spent) {
            user->DecreaseLife();
        }
        // A failed assertion in a helper leaves the helper and not the test, so the caller still
        // runs on with the failure recorded.
        ASSERT_EQ(user->GetCurrentLifeCount(), 0);
    }
    // View 1 over the fake map; the login scene stays the current one.
    void onWorldMap() {
        // The view is switched first and the fake handed over afterwards, so the fake is the map
        // the runtime holds when the helper returns.
        m_pView->SwitchGameScene(LOADING_PICKED_SCENE, 1);
        m_pRuntime->SetWorldMapLayer(&map);
    }
    // Starts the level in the runtime alone; putting it on screen is a separate
    // m_pView->StartLevel() call. EXPECT is used because GoogleTest's ASSERT macros need a
    // function returning void.
    std::shared_ptr<KQLevelRuntime> startedLevel() {
        EXPECT_TRUE(m_pRuntime->StartLevelByID(1));
        return m_pRuntime->GetCurrentLevel();
    }
    // Level 1 started as a level whose targets are all met.
    std::shared_ptr<KQLevelRuntime> startedFinishedLevel() {
        // StartLevelByID() would create the level object itself, so this one is built by hand:
        // initialised with the level logic, the level data, the user and the table row, then
        // handed to the runtime as its current level.
        struct FinishedLevel : KQLevelRuntime {
            bool IsTargetFinished() const override { return true; }
        };
        auto level = std::make_shared<FinishedLevel>();
        const LEVEL_TABLE_ENTRY* entry = m_pRuntime->GetLevelLogic()->GetLevelEntry(1);
        EXPECT_TRUE(level->Initialize(m_pRuntime->GetLevelLogic(), *entry->LoadLevelData(),
                                      m_pRuntime->GetUserData(), entry));
        EXPECT_TRUE(m_pRuntime->StartLevel(level));
        return level;
    }
    // The presentation states entered from now on.
    std::vector<int32_t>& enteredStates() {
        // Installs a callback that appends to m_vEntered and returns that same vector by
        // reference, so states entered later appear in what the caller holds. The vector is not
        // emptied here: a test that calls this again has to clear it.
        m_pView->GetAnimation()->SetStateCallback(
            [this](int32_t state) { m_vEntered.push_back(state); });
        return m_vEntered;
    }
    // The confirm dialog on top, once its buttons act; null when another dialog is there.
    KQConfirmLayer* question() {
        // 18 frames cover the 0.3 s animation at 60 frames a second. A button pressed earlier
        // would do nothing, and the test would wrongly read that as the answer's effect.
        frames(kConfirmAppearFrames);
        return dynamic_cast<KQConfirmLayer*>(runningLayer()->getTopDialog());
    }
    // Counts lines equal to the whole text, so an entry with arguments after the name is not
    // matched by the name alone.
    int journalCount(const std::string& line) const {
        return static_cast<int>(std::count(parts->journal->begin(), parts->journal->end(), line));
    }

    FakeWorldMapLayer map;
    KQStartLevelLayer* startLevel = nullptr;
    KQStartLevelLayer* eventStartLevel = nullptr;
    ObstacleStandin* obstacle = nullptr;
    KQUnlockLevelLayer* unlock = nullptr;
    KQCCBDialog* buyLives = nullptr;
    KQBackgroundLayer* background = nullptr;
    KQCCBDialog* levelFail = nullptr;
    KQCCBDialog* outOfMoves = nullptr;
    std::vector<int32_t> m_vEntered;
};

TEST_F(KQViewManagerLevelFlowTest, ATappedLevelOpensTheDialogOfItsType) {
    struct Row {
        int32_t type;
        bool weekEvent;
        std::string file;  // "-": nothing opens
    };
    // Types 0 and 2 share the normal dialog, 3 opens the roadblock, 4 opens nothing, and 5 and 7
    // end in a message box. Type 6 is tried with the week event flag set and gets the event
    // dialog.
    const Row rows[] = {
        {0, false, "StartLevelLayer.ccbi"},
        {2, false, "StartLevelLayer.ccbi"},
        {6, true, "EventLevelStartLayer.ccbi"},
        {3, false, "ObstacleLevelLayer.ccbi"},
        {4, false, "-"},
        {5, false, "MessageBox.ccbi"},
        {7, false, "MessageBox.ccbi"},
    };
    LEVEL_TABLE_ENTRY& entry = entryOfLevel1();
    const int32_t savedType = entry.m_iLevelType;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // Without this the row for type 4, which opens nothing, would still find the previous
        // row's dialog on top.
        clearStack();
        entry.m_iLevelType = row.type;
        entry.m_bIsWeekEvent = row.weekEvent;
        m_pView->TryStartLevel(1);
        EXPECT_EQ(top() ? top()->GetFileName() : "-", row.file);
    }
    entry.m_iLevelType = savedType;
    entry.m_bIsWeekEvent = false;
    EXPECT_EQ(startLevel->GetLevelId(), 1);
    EXPECT_EQ(eventStartLevel->GetLevelId(), 1);
    EXPECT_EQ(obstacle->openedFor, 1);
    EXPECT_EQ(KQViewManagerImpl::GetCurSelLevelID(), 1);
}

// Both taps happen with 0 lives and an unchanged level type; the week event flag alone turns the
// offer of lives into the event's start dialog.
TEST_F(KQViewManagerLevelFlowTest, WithoutLivesANormalLevelOffersLivesAndAnEventLevelStarts) {
    spendAllLives();
    m_pView->TryStartLevel(1);
    EXPECT_EQ(top(), buyLives);

    clearStack();
    LEVEL_TABLE_ENTRY& entry = entryOfLevel1();
    entry.m_bIsWeekEvent = true;
    m_pView->TryStartLevel(1);
    entry.m_bIsWeekEvent = false;
    EXPECT_EQ(top(), eventStartLevel);
}

// The refusal comes before the selection: the stack stays empty and the selected level id still
// reads 0.
TEST_F(KQViewManagerLevelFlowTest, ALevelThatMayNotBePlayedOpensNothing) {
    m_pView->TryStartLevel(2);
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(KQViewManagerImpl::GetCurSelLevelID(), 0);
}

// The same level is offered twice, first at the login scene and then over the map. The refusal
// must leave no trace, neither a changed animation state nor a background, so that the second
// attempt starts clean.
TEST_F(KQViewManagerLevelFlowTest, ALevelGoesOnScreenOnlyFromAMap) {
    const std::shared_ptr<KQLevelRuntime> level = startedLevel();
    {
        LogCapture log;
        EXPECT_FALSE(m_pView->StartLevel(level));
        EXPECT_TRUE(log.contains("Invalid game state", 2));
        EXPECT_EQ(m_pView->GetAnimation()->getState(), 0);
        EXPECT_EQ(m_pView->GetBackgroundLayer(), nullptr);
    }
    onWorldMap();
    // -1 marks that no state was entered yet; the callback overwrites it with the latest one,
    // which has to be 3.
    int32_t entered = -1;
    m_pView->GetAnimation()->SetStateCallback([&entered](int32_t state) { entered = state; });
    EXPECT_TRUE(m_pView->StartLevel(level));
    EXPECT_TRUE(map.hidden);
    EXPECT_EQ(entered, 3);
    EXPECT_EQ(m_pView->GetAnimation()->GetLevelRuntime(), level);
    EXPECT_EQ(m_pView->GetBackgroundLayer(), background);
    EXPECT_EQ(background->GetLevel(), level);
    // The background hangs directly under the running layer's root node, which is how it can be
    // visible while top() is null.
    EXPECT_EQ(background->parent(), runningLayer()->getRootNode());
    // The background is not stacked.
    EXPECT_EQ(top(), nullptr);

    // Going back to the map has to undo both halves of the start: the view manager forgets the
    // background and the node leaves its parent.
    m_pView->EnterWorldMap(1, false, false);
    EXPECT_EQ(m_pView->GetBackgroundLayer(), nullptr);
    EXPECT_EQ(background->parent(), nullptr);
}

TEST_F(KQViewManagerLevelFlowTest, AnUnfinishedLevelOffersMovesAndTheFlowNeedsALevel) {
    // Here the level is missing and the view is wrong as well, yet the message names the level:
    // OnGameEnd() checks the level before the view state. The second call below, with a level but
    // still at the login scene, reaches the state check.
    EXPECT_FATAL(m_pView->OnGameEnd(), "current level is null");
    EXPECT_FATAL(m_pView->ClimberOut(), "current level is null");
    EXPECT_FATAL(m_pView->RestartLevel(), "current level is null");
    EXPECT_FATAL(m_pView->ShowFinishLevelResult(), "current level is null");

    startedLevel();
    EXPECT_FATAL(m_pView->OnGameEnd(), "Invalid game state");
    onWorldMap();
    m_pView->OnGameEnd();
    EXPECT_EQ(top(), outOfMoves);
}

TEST_F(KQViewManagerLevelFlowTest, TheResultWaitsForTheEndOfLevelAdOnly) {
    onWorldMap();
    startedLevel();
    m_pRuntime->EndCurrentLevel(false);

    // This report differs from the later one in both arguments. Update(0) follows it so that a
    // result queued by mistake would run and show up in top().
    m_pView->OnAdFinished(0, 10002);
    m_pRuntime->Update(0);
    EXPECT_EQ(top(), nullptr);

    m_pView->OnAdFinished(1, 10001);
    // Queued for the render thread: nothing before the runtime's next frame.
    EXPECT_EQ(top(), nullptr);
    m_pRuntime->Update(0);
    EXPECT_EQ(top(), levelFail);
}

// Unlike the ad's case, the result is on the stack straight after FinishLevel(), with no Update()
// between. The flag is used up by this one result.
TEST_F(KQViewManagerLevelFlowTest, AfterARewardedVideoTheResultShowsAtOnceAndTheFlagClears) {
    onWorldMap();
    startedLevel();
    m_pRuntime->EndCurrentLevel(false);
    m_pView->SetIsInRewardedVideo();
    m_pView->FinishLevel();
    EXPECT_EQ(top(), levelFail);
    EXPECT_FALSE(m_pView->IsInRewardedVideo());
}

TEST_F(KQViewManagerLevelFlowTest, EnteringTheMapRunsTheArchiveChoiceThenTheLinkKeptAtLogin) {
    // The link arrives while the login screen shows: kept for the map.
    m_pRuntime->ClearWhenLogoutUserSession();
    ASSERT_FALSE(m_pRuntime->IsUserInited());
    // With no user logged in, initialize() writes the link to the settings. Resetting the manager
    // then drops what it holds in memory, so the settings are the one place the map entry can take
    // the link from.
    KQDeepLinkManager::getInstance()->initialize("welcome_back", "1/1");
    KQDeepLinkManager::getInstance()->ResetForTests();
    ASSERT_EQ(m_pRuntime->GetSetting()->GetDeepLinkType(), "welcome_back");

    m_pRuntime->InitWhenUserLogin("");
    m_pRuntime->SelectArchiveResult(KQGameRuntime::ARCHIVE_DEVICE);
    ASSERT_TRUE(m_pRuntime->IsArchiveDecisionPending());
    // A social player: the play-with-friends prompt of guests does not end the entry first.
    m_pRuntime->GetUserData()->SetSocialUserId("fb1");
    onWorldMap();
    // Emptied so that the delay callback found below comes from the map entry and not from the
    // preparation.
    parts->journal->clear();
    // Both flags are true here to show that they are forwarded to the map.
    m_pView->EnterWorldMap(1, true, true);

    ASSERT_EQ(map.entered.size(), 1u);
    EXPECT_EQ(map.entered[0].levelId, 1);
    EXPECT_TRUE(map.entered[0].advance);
    EXPECT_TRUE(map.entered[0].won);
    // The choice's login reward was queued, through the runtime's own view.
    EXPECT_FALSE(m_pRuntime->IsArchiveDecisionPending());
    EXPECT_NE(std::find(parts->journal->begin(), parts->journal->end(),
                        "KQViewManager::AddDelayCallback"),
              parts->journal->end());
    // An empty stored type and no waiting task together mean that the link was taken from the
    // settings and also carried out.
    EXPECT_TRUE(m_pRuntime->GetSetting()->GetDeepLinkType().empty());
    EXPECT_FALSE(KQDeepLinkManager::getInstance()->hasTaskToExecute());
}

// The user id is left unset, which makes the player a guest. The first entry queues the prompt and
// stops, so the link is still waiting; the second entry does not ask again and gets through to the
// link.
TEST_F(KQViewManagerLevelFlowTest, AGuestIsAskedToPlayWithFriendsOnceAProcessBeforeTheLink) {
    onWorldMap();
    KQDeepLinkManager::getInstance()->generateDeepLinkInstance("welcome_back", "1/1");
    m_pView->EnterWorldMap(1, false, false);
    EXPECT_TRUE(KQDeepLinkManager::getInstance()->hasTaskToExecute());
    ASSERT_EQ(map.delayed.size(), 1u);
    auto* prompt = cache(Standin<KQPlayWithFriendsLayer>::create(), "PlayWithFriends.ccbi");
    // The fake map collects the callbacks without running them, so the test runs this one itself.
    // The prompt may be cached this late because its file is opened when the callback runs.
    map.delayed[0]();
    EXPECT_EQ(top(), prompt);
    EXPECT_TRUE(prompt->ShowsWeekendSaleAfterClose());

    m_pView->EnterWorldMap(1, false, false);
    EXPECT_FALSE(KQDeepLinkManager::getInstance()->hasTaskToExecute());
}

// The sale is effective throughout; three entries differ in the permission. The first has none and
// runs the link. The second, in no-lives mode, sets canAutoShow but opens nothing. The third, with
// the mode over, opens the sale, clears canAutoShow and stops, so the new link is still waiting.
TEST_F(KQViewManagerLevelFlowTest, OffTheIosGooglePathTheSaleOpensAtTheMapOnlyAfterLivesRanOut) {
    auto& sale =
        dynamic_cast<testing_support::FakeWeekendSaleLogic&>(*m_pRuntime->GetWeekendSaleLogic());
    sale.effective = true;
    KQCCBDialog* saleDialog = cache(Standin<KQCCBDialog>::create(), "WeekendSale.ccbi");
    onWorldMap();
    KQDeepLinkManager::getInstance()->generateDeepLinkInstance("welcome_back", "1/1");
    m_pRuntime->GetUserData()->SetSocialUserId("gp1");

    // Not allowed yet: the entry goes on to the link.
    m_pView->EnterWorldMap(1, false, false);
    EXPECT_EQ(top(), nullptr);
    EXPECT_FALSE(KQDeepLinkManager::getInstance()->hasTaskToExecute());

    // In no-lives mode the sale is only allowed.
    m_pRuntime->GetUserData()->BeginNoHeartMode(600);
    m_pView->EnterWorldMap(1, false, false);
    EXPECT_TRUE(sale.canAutoShow);
    EXPECT_EQ(top(), nullptr);

    // Allowed and out of that mode: it opens, the permission is spent and the entry stops.
    m_pRuntime->GetUserData()->BeginNoHeartMode(0);
    // The first entry used up the earlier link, so a fresh one is needed to see whether this entry
    // reaches the link step.
    KQDeepLinkManager::getInstance()->generateDeepLinkInstance("welcome_back", "1/1");
    m_pView->EnterWorldMap(1, false, false);
    EXPECT_EQ(top(), saleDialog);
    EXPECT_FALSE(sale.canAutoShow);
    EXPECT_TRUE(KQDeepLinkManager::getInstance()->hasTaskToExecute());
}

TEST_F(KQViewManagerLevelFlowTest, APendingBalloonWelcomeIsClearedOnTheWorldMapWithoutShowing) {
    onWorldMap();
    m_pView->SetBalloonWelcomePending();
    m_pView->EnterWorldMap(1, false, false);
    EXPECT_FALSE(m_pView->IsBalloonWelcomePending());
    EXPECT_EQ(top(), nullptr);
}

// Cancel has to leave the level running with no state entered. Yes ends it, and comparing the
// whole list shows that state 13 was entered once with no other state around it.
TEST_F(KQViewManagerLevelFlowTest, LeavingALevelIsAskedFirstAndYesEndsItRecordedIntoTheOutro) {
    const std::shared_ptr<KQLevelRuntime> level = startedLevel();
    std::vector<int32_t>& entered = enteredStates();
    m_pView->TryExitLevel();
    KQConfirmLayer* ask = question();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->GetFileName(), "KQConfirmLayer.ccbi");
    ask->onCancel(nullptr);
    EXPECT_TRUE(level->GetInGame());
    EXPECT_TRUE(entered.empty());

    parts->journal->clear();
    m_pView->TryExitLevel();
    ask = question();
    ASSERT_NE(ask, nullptr);
    ask->onOK(nullptr);
    EXPECT_FALSE(level->GetInGame());
    EXPECT_EQ(entered, (std::vector<int32_t>{13}));
    // Ended through the runtime: one play counted.
    EXPECT_EQ(journalCount("KQDailyEventLogic::IncreasePlayCount"), 1);
}

// Cancel is tried first because yes stops the director. The frame after each press gives a
// requested stop the chance to take effect before it is checked.
TEST_F(KQViewManagerLevelFlowTest, QuittingTheGameIsAskedFirstAndYesEndsTheDirector) {
    m_pView->TryQuitGame();
    KQConfirmLayer* ask = question();
    ASSERT_NE(ask, nullptr);
    ask->onCancel(nullptr);
    frames(1);
    EXPECT_FALSE(engine::Director::shared().areFramesStopped());

    m_pView->TryQuitGame();
    ask = question();
    ASSERT_NE(ask, nullptr);
    ask->onOK(nullptr);
    frames(1);
    EXPECT_TRUE(engine::Director::shared().areFramesStopped());
}

TEST_F(KQViewManagerLevelFlowTest, ARestartPlaysTheLevelAgainOrWithoutLivesGoesBackToTheMap) {
    onWorldMap();
    // Holding the first level keeps it alive, so the new one cannot compare equal through a reused
    // address.
    const std::shared_ptr<KQLevelRuntime> first = startedLevel();
    m_pView->RestartLevel();
    const std::shared_ptr<KQLevelRuntime> again = m_pRuntime->GetCurrentLevel();
    EXPECT_NE(again, first);
    EXPECT_EQ(again->GetLevelId(), 1);
    EXPECT_TRUE(map.entered.empty());

    spendAllLives();
    // With 0 lives the restart turns into a map entry for the same level, with both flags false:
    // neither an advance nor a win is reported.
    m_pView->RestartLevel();
    ASSERT_EQ(map.entered.size(), 1u);
    EXPECT_EQ(map.entered[0].levelId, 1);
    EXPECT_FALSE(map.entered[0].advance);
    EXPECT_FALSE(map.entered[0].won);
}

TEST_F(KQViewManagerLevelFlowTest, AClimberOutOffersTheSaveWhileTheTargetsAreNotMet) {
    KQCCBDialog* save = cache(Standin<KQCCBDialog>::create(), "ClimberOut.ccbi");
    onWorldMap();
    const std::shared_ptr<KQLevelRuntime> open = startedLevel();
    m_pView->ClimberOut();
    EXPECT_EQ(top(), save);
    EXPECT_EQ(save->parent(), runningLayer()->getRootNode());
    EXPECT_TRUE(open->GetInGame());
}

// ClimberOut() and OnGameEnd() share a signature, so both run through one member pointer. Each
// turn starts a new finished level because the turn before ended its own, and clears the recorded
// states, which would otherwise still hold the earlier 13.
TEST_F(KQViewManagerLevelFlowTest, WithTheTargetsMetAClimberOutOrAGameEndExitsWithoutAnOffer) {
    onWorldMap();
    for (void (KQViewManagerImpl::*end)() :
         {&KQViewManagerImpl::ClimberOut, &KQViewManagerImpl::OnGameEnd}) {
        const std::shared_ptr<KQLevelRuntime> met = startedFinishedLevel();
        std::vector<int32_t>& entered = enteredStates();
        entered.clear();
        (m_pView.get()->*end)();
        EXPECT_EQ(top(), nullptr);
        EXPECT_FALSE(met->GetInGame());
        EXPECT_EQ(entered, (std::vector<int32_t>{13}));
    }
}

TEST_F(KQViewManagerLevelFlowTest, TheDailyBonusIsQueuedAtTheMapAndPopsUpOnlyIfStillUnused) {
    auto& reward =
        dynamic_cast<testing_support::FakeLoginRewardLogic&>(*m_pRuntime->GetLoginRewardLogic());
    KQCCBDialog* bonus = cache(Standin<KQCCBDialog>::create(), "DailyBonus.ccbi");
    // A social player: the play-with-friends prompt of guests does not end the entry first.
    m_pRuntime->GetUserData()->SetSocialUserId("fb1");
    onWorldMap();
    struct Row {
        bool visible, usedAtEntry, usedAtRun;
        size_t queued;
        bool shown;
    };
    // The bonus is checked twice. Rows one and two fail at the entry, so nothing is queued. Row
    // three is queued, but the bonus is used before the callback runs, so nothing pops up. Row
    // four passes both checks.
    const Row rows[] = {
        {false, false, false, 0, false},
        {true, true, false, 0, false},
        {true, false, true, 1, false},
        {true, false, false, 1, true},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(index++);
        clearStack();
        map.delayed.clear();
        reward.visible = row.visible;
        reward.todayUsed = row.usedAtEntry;
        m_pView->EnterWorldMap(1, false, false);
        ASSERT_EQ(map.delayed.size(), row.queued);
        // Changed between the entry and the run of the queue, as if the player had taken the bonus
        // in the meantime.
        reward.todayUsed = row.usedAtRun;
        for (const std::function<void()>& callback : map.delayed) {
            callback();
        }
        EXPECT_EQ(top() == bonus, row.shown);
    }
}

TEST_F(KQViewManagerLevelFlowTest, AtTheMapALoggedInPlayerIsLoggedIntoAReadyWeekEvent) {
    testing_support::FakeWeekEventLogic& week = *parts->weekEventLogic;
    m_pRuntime->GetUserData()->SetSocialUserId("fb1");
    onWorldMap();
    struct Row {
        bool social, open, barred, inAlready;
        int32_t state;
        int logins;
    };
    // States 5 and 9 lead to a login, 3 and 7 do not. The last four rows keep state 5 and break
    // one condition each: no social login, event closed, player barred, already logged in.
    const Row rows[] = {
        {true, true, false, false, 5, 1},  {true, true, false, false, 9, 1},
        {true, true, false, false, 3, 0},  {true, true, false, false, 7, 0},
        {false, true, false, false, 5, 0}, {true, false, false, false, 5, 0},
        {true, true, true, false, 5, 0},   {true, true, false, true, 5, 0},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(index++);
        parts->socialManager->loginState = row.social ? KQSocialManager::kLoginStateLoggedIn
                                                      : KQSocialManager::kLoginStateLoggedOut;
        week.open = row.open;
        week.blackListed = row.barred;
        week.loggedIn = row.inAlready;
        week.SetState(row.state);
        // Cleared after the fakes are set, so the count covers the map entry alone.
        parts->journal->clear();
        m_pView->EnterWorldMap(1, false, false);
        EXPECT_EQ(journalCount("KQWeekEventLogic::Login"), row.logins);
    }
}

// Two ids with different lifetimes: the selected level is known from the tap on, while the playing
// level exists from StartLevel() until the animation returns to its "none" state. A level that
// exists in the runtime alone does not count as playing.
TEST_F(KQViewManagerLevelFlowTest, TheTutorialsSeeTheSelectedLevelAndTheOnePlayedWhileShown) {
    const std::shared_ptr<KQIntroView> view = KQIntroView::GetInstance();
    ASSERT_NE(view, nullptr);
    m_pView->TryStartLevel(1);
    EXPECT_EQ(view->GetCurSelLevelID(), 1);
    EXPECT_EQ(view->GetPlayingLevelId(), std::nullopt);

    onWorldMap();
    const std::shared_ptr<KQLevelRuntime> level = startedLevel();
    // Made, but not on screen yet.
    EXPECT_EQ(view->GetPlayingLevelId(), std::nullopt);
    ASSERT_TRUE(m_pView->StartLevel(level));
    EXPECT_EQ(view->GetPlayingLevelId(), 1);
    m_pView->GetAnimation()->setState(KQ_ANIM_STATE_NONE);
    EXPECT_EQ(view->GetPlayingLevelId(), std::nullopt);

    view->ShowItemUnlock(3);
    const auto* announcement = dynamic_cast<const KQItemUnlockLayer*>(top());
    ASSERT_NE(announcement, nullptr);
    EXPECT_EQ(announcement->GetItemType(), 3);
}

}  // namespace
