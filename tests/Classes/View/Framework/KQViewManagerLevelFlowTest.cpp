// The view manager's level flow on the game runtime proper: a tapped level's first dialog,
// the level put on screen, the result after the outro and an ad, and the map entered again.
// The dialogs of the flow are recording stand-ins cached under their file names.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkManager.h"
#include "Classes/View/Dialogs/KQMetaDialogClasses.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Level/KQLevelViewClasses.h"
#include "Classes/View/Scenes/GameLoginScene.h"
#include "Classes/View/WorldMap/KQLevelFlowClasses.h"
#include "FlowStage.h"
#include "support/Economy/FakeWeekendSaleLogic.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeWorldMapLayer.h"

namespace {

using testing_support::FakeWorldMapLayer;
using testing_support::LogCapture;

// A stand-in of a flow dialog, made without its scene file.
template <class Base>
class Standin : public Base {
public:
    static Standin* create() { return Base::initialised(new Standin()); }
};

class KQViewManagerLevelFlowTest : public view_testing::FlowStage {
protected:
    void SetUp() override {
        FlowStage::SetUp();
        m_pRuntime->InitWhenUserLogin("");
        ASSERT_TRUE(m_pRuntime->IsUserInited());
        run(GameLoginScene::scene());
        startLevel = cache(Standin<KQStartLevelLayer>::create(), "StartLevelLayer.ccbi");
        eventStartLevel = cache(Standin<KQStartLevelLayer>::create(), "EventLevelStartLayer.ccbi");
        obstacle = cache(Standin<KQObstacleLevelLayer>::create(), "ObstacleLevelLayer.ccbi");
        unlock = cache(Standin<KQUnlockLevelLayer>::create(), "UnlockLevel.ccbi");
        buyLives = cache(Standin<KQCCBDialog>::create(), "RestoreHeartLayer.ccbi");
        background = cache(Standin<KQBackgroundLayer>::create(), "BackgroundLayer.ccbi");
        levelFail = cache(Standin<KQCCBDialog>::create(), "LevelFailLayer.ccbi");
        outOfMoves = cache(Standin<KQCCBDialog>::create(), "OutOfMoveLayer.ccbi");
        // The login dialog is not part of the flow.
        clearStack();
    }
    void TearDown() override {
        m_pRuntime->SetWorldMapLayer(nullptr);
        KQDeepLinkManager::getInstance()->ResetForTests();
    }

    template <class Dialog>
    Dialog* cache(Dialog* dialog, const std::string& file) {
        dialog->SetupDialog(file, nullptr);
        runningLayer()->setCachedObject(dialog, file);
        return dialog;
    }
    void clearStack() {
        while (runningLayer()->popDialog()) {
        }
    }
    const KQCCBDialog* top() const { return runningLayer()->getTopDialog(); }
    // The table row of level 1, changed by the test.
    LEVEL_TABLE_ENTRY& entryOfLevel1() {
        return const_cast<LEVEL_TABLE_ENTRY&>(*m_pRuntime->GetLevelLogic()->GetLevelEntry(1));
    }
    void spendAllLives() {
        const std::shared_ptr<KQUserData> user = m_pRuntime->GetUserData();
        for (int spent = 0; spent < 100 && user->GetCurrentLifeCount() > 0; ++spent) {
            user->DecreaseLife();
        }
        ASSERT_EQ(user->GetCurrentLifeCount(), 0);
    }
    // View 1 over the fake map; the login scene stays the current one.
    void onWorldMap() {
        m_pView->SwitchGameScene(LOADING_PICKED_SCENE, 1);
        m_pRuntime->SetWorldMapLayer(&map);
    }
    std::shared_ptr<KQLevelRuntime> startedLevel() {
        EXPECT_TRUE(m_pRuntime->StartLevelByID(1));
        return m_pRuntime->GetCurrentLevel();
    }

    FakeWorldMapLayer map;
    KQStartLevelLayer* startLevel = nullptr;
    KQStartLevelLayer* eventStartLevel = nullptr;
    KQObstacleLevelLayer* obstacle = nullptr;
    KQUnlockLevelLayer* unlock = nullptr;
    KQCCBDialog* buyLives = nullptr;
    KQBackgroundLayer* background = nullptr;
    KQCCBDialog* levelFail = nullptr;
    KQCCBDialog* outOfMoves = nullptr;
};

TEST_F(KQViewManagerLevelFlowTest, ATappedLevelOpensTheDialogOfItsType) {
    struct Row {
        int32_t type;
        bool weekEvent;
        std::string file;  // "-": nothing opens
    };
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
    EXPECT_EQ(obstacle->GetLevelId(), 1);
    EXPECT_EQ(KQViewManagerImpl::GetCurSelLevelID(), 1);
}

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

TEST_F(KQViewManagerLevelFlowTest, ALevelThatMayNotBePlayedOpensNothing) {
    m_pView->TryStartLevel(2);
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(KQViewManagerImpl::GetCurSelLevelID(), 0);
}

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
    int32_t entered = -1;
    m_pView->GetAnimation()->SetStateCallback([&entered](int32_t state) { entered = state; });
    EXPECT_TRUE(m_pView->StartLevel(level));
    EXPECT_TRUE(map.hidden);
    EXPECT_EQ(entered, 3);
    EXPECT_EQ(m_pView->GetAnimation()->GetLevelRuntime(), level);
    EXPECT_EQ(m_pView->GetBackgroundLayer(), background);
    EXPECT_EQ(background->GetLevel(), level);
    EXPECT_EQ(background->parent(), runningLayer()->getRootNode());
    // The background is not stacked.
    EXPECT_EQ(top(), nullptr);

    m_pView->EnterWorldMap(1, false, false);
    EXPECT_EQ(m_pView->GetBackgroundLayer(), nullptr);
    EXPECT_EQ(background->parent(), nullptr);
}

TEST_F(KQViewManagerLevelFlowTest, AnUnfinishedLevelOffersMovesAndTheFlowNeedsALevel) {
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

    m_pView->OnAdFinished(0, 10002);
    m_pRuntime->Update(0);
    EXPECT_EQ(top(), nullptr);

    m_pView->OnAdFinished(1, 10001);
    // Queued for the render thread: nothing before the runtime's next frame.
    EXPECT_EQ(top(), nullptr);
    m_pRuntime->Update(0);
    EXPECT_EQ(top(), levelFail);
}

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
    KQDeepLinkManager::getInstance()->initialize("welcome_back", "1/1");
    KQDeepLinkManager::getInstance()->ResetForTests();
    ASSERT_EQ(m_pRuntime->GetSetting()->GetDeepLinkType(), "welcome_back");

    m_pRuntime->InitWhenUserLogin("");
    m_pRuntime->SelectArchiveResult(KQGameRuntime::ARCHIVE_DEVICE);
    ASSERT_TRUE(m_pRuntime->IsArchiveDecisionPending());
    // A social player: the play-with-friends prompt of guests does not end the entry first.
    m_pRuntime->GetUserData()->SetSocialUserId("fb1");
    onWorldMap();
    parts->journal->clear();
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
    EXPECT_TRUE(m_pRuntime->GetSetting()->GetDeepLinkType().empty());
    EXPECT_FALSE(KQDeepLinkManager::getInstance()->hasTaskToExecute());
}

TEST_F(KQViewManagerLevelFlowTest, AGuestIsAskedToPlayWithFriendsOnceAProcessBeforeTheLink) {
    onWorldMap();
    KQDeepLinkManager::getInstance()->generateDeepLinkInstance("welcome_back", "1/1");
    m_pView->EnterWorldMap(1, false, false);
    EXPECT_TRUE(KQDeepLinkManager::getInstance()->hasTaskToExecute());
    ASSERT_EQ(map.delayed.size(), 1u);
    auto* prompt = cache(Standin<KQPlayWithFriendsLayer>::create(), "PlayWithFriends.ccbi");
    map.delayed[0]();
    EXPECT_EQ(top(), prompt);
    EXPECT_TRUE(prompt->ShowsWeekendSaleAfterClose());

    m_pView->EnterWorldMap(1, false, false);
    EXPECT_FALSE(KQDeepLinkManager::getInstance()->hasTaskToExecute());
}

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

}  // namespace
