/*
 * Drives the automatic play controller against a host that journals the steps it is asked for. The
 * first tests cover how the mode is taken from the game options and where each mode may log in or
 * start levels. The next ones follow the purchase allowances, which a level start renews and whose
 * overrun, in some modes, lets the current level be passed. The last test feeds time to the update
 * and checks which step, if any, comes out.
 */
#include "Classes/MatchKernel/Runtime/Core/KQAutoTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libQorSDK/core/internal/GameOptions.h"
#include "support/CallJournal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::CallJournal;
using testing_support::LogCapture;

// Notes the automatic steps it is asked for; the view state and what is shown are set by hand.
class RecordingHost : public KQAutoTest::Host {
public:
    int32_t GetViewState() const override { return viewState; }
    bool IsWorldMapShown() const override { return worldMapShown; }
    // The result tells the caller whether a dialog took this step; when it is true, no map step
    // may follow in the same update.
    bool StepTopDialog() override {
        if (dialogShown) {
            steps.push_back("dialog");
        }
        return dialogShown;
    }
    bool IsLevelPlaying() const override { return levelPlaying; }
    void StepEventMap() override { steps.push_back("event map"); }
    void StepWorldMap() override { steps.push_back("world map"); }
    std::string GetLevelShowId() const override { return "Level 12"; }

    int32_t viewState = 0;
    bool worldMapShown = true;
    bool dialogShown = false;
    bool levelPlaying = false;
    CallJournal steps;
};

TEST(KQAutoTestTest, TheModeComesFromTheGameOptionsBelowThree) {
    EXPECT_EQ(KQAutoTest::ModeOfGameOptions(nullptr), -1);
    // Types 0 to 2 map to themselves; 3 and -7 lie outside that range and give -1, the same as
    // having no options at all.
    for (const auto& [type, mode] :
         std::vector<std::pair<int, int>>{{-1, -1}, {0, 0}, {1, 1}, {2, 2}, {3, -1}, {-7, -1}}) {
        GameOptions options;
        options.Parse({"autotest=" + std::to_string(type)});
        EXPECT_EQ(KQAutoTest::ModeOfGameOptions(&options), mode) << type;
    }
    // The shared options are read as the process left them, so this holds only while nothing in
    // the same test run has parsed an autotest type of 0 to 2 into them.
    EXPECT_EQ(KQAutoTest::ModeOfGameOptions(&GameOptions::GetInstance()), -1);
}

TEST(KQAutoTestTest, EachModeLogsInAndStartsLevelsWhereItShould) {
    struct Case {
        int32_t mode;
        bool loginGuest;
        bool startOnWorldMap;
        bool startOnEventMap;
    };
    for (const Case& test : {Case{-1, false, false, false}, Case{0, true, true, false},
                             Case{1, false, false, true}, Case{2, false, false, false}}) {
        SCOPED_TRACE(test.mode);
        RecordingHost host;
        KQAutoTest autoTest(test.mode, &host);
        EXPECT_EQ(autoTest.CanLoginGuest(), test.loginGuest);
        EXPECT_EQ(autoTest.CanStartLevel(), test.startOnWorldMap);
        host.viewState = KQAutoTest::kViewStateEventMap;
        EXPECT_EQ(autoTest.CanStartLevel(), test.startOnEventMap);
    }
}

TEST(KQAutoTestTest, TheWorldMapModeAllowsOneOfEachPurchasePerLevel) {
    RecordingHost host;
    KQAutoTest autoTest(KQAutoTest::kModeWorldMap, &host);
    LogCapture log;
    // The first purchase is granted and the second refused. The refusal is what logs the failure
    // and makes the level passable; using up the allowance alone does not.
    EXPECT_TRUE(autoTest.TryPurchase5Move());
    EXPECT_FALSE(autoTest.CanPassCurrentLevel());
    EXPECT_FALSE(autoTest.TryPurchase5Move());
    EXPECT_EQ(
        log.lines(),
        (std::vector<testing_support::LogLine>{{2, "auto test failed (out of move) at Level 12"}}));
    EXPECT_TRUE(autoTest.CanPassCurrentLevel());

    // A new level clears the failed state and renews both allowances, which are counted apart:
    // buying moves does not use up the climber purchase.
    autoTest.StartLevel();
    EXPECT_FALSE(autoTest.CanPassCurrentLevel());
    EXPECT_TRUE(autoTest.TryPurchase5Move());
    EXPECT_TRUE(autoTest.TryPurchaseEraseClimbers());
    EXPECT_FALSE(autoTest.CanPassCurrentLevel());
    log.clear();
    EXPECT_FALSE(autoTest.TryPurchaseEraseClimbers());
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"auto test failed (climber out) at Level 12"}));
    EXPECT_TRUE(autoTest.CanPassCurrentLevel());
}

TEST(KQAutoTestTest, TheClimberModeAllowsFiveClimberPurchasesAndNoMoves) {
    KQAutoTest autoTest(KQAutoTest::kModeClimbers, nullptr);
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(autoTest.TryPurchaseEraseClimbers()) << i;
        // Refused from the start in this mode, silently and without making the level passable;
        // only the sixth climber purchase does that.
        EXPECT_FALSE(autoTest.TryPurchase5Move());
    }
    EXPECT_FALSE(autoTest.CanPassCurrentLevel());
    EXPECT_TRUE(log.texts().empty());
    EXPECT_FALSE(autoTest.TryPurchaseEraseClimbers());
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"auto test failed (climber out) at "}));
    EXPECT_TRUE(autoTest.CanPassCurrentLevel());
}

TEST(KQAutoTestTest, TheEventMapAndOffModesCountOnlyMoves) {
    KQAutoTest eventMap(KQAutoTest::kModeEventMap, nullptr);
    // A purchase the mode does not offer can be refused repeatedly without letting the level pass;
    // here the second move purchase does so.
    EXPECT_FALSE(eventMap.TryPurchaseEraseClimbers());
    EXPECT_FALSE(eventMap.TryPurchaseEraseClimbers());
    EXPECT_FALSE(eventMap.CanPassCurrentLevel());
    EXPECT_TRUE(eventMap.TryPurchase5Move());
    EXPECT_FALSE(eventMap.TryPurchase5Move());
    EXPECT_TRUE(eventMap.CanPassCurrentLevel());

    KQAutoTest off(KQAutoTest::kModeOff, nullptr);
    EXPECT_TRUE(off.TryPurchase5Move());
    EXPECT_FALSE(off.TryPurchase5Move());
    EXPECT_FALSE(off.TryPurchaseEraseClimbers());
    // With the mode off, moves are still limited to one, but the refusal does not make the level
    // passable.
    EXPECT_FALSE(off.CanPassCurrentLevel());
}

TEST(KQAutoTestTest, UpdateRunsOneStepEveryHalfSecondWhereTheModePlays) {
    struct Case {
        const char* name;
        int32_t mode;
        int32_t viewState;
        bool dialogShown;
        bool levelPlaying;
        CallJournal steps;
    };
    const std::vector<Case> cases = {
        {"world map", 0, 0, false, false, {"world map"}},
        {"a dialog first", 0, 0, true, false, {"dialog"}},
        {"a level is played", 0, 0, false, true, {}},
        {"event map", 1, 2, false, false, {"event map"}},
        {"event mode on the world map", 1, 0, false, false, {}},
        {"world mode on the event map", 0, 2, false, false, {}},
        {"climber mode", 2, 0, false, false, {}},
        {"a dialog in any mode", -1, 0, true, false, {"dialog"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingHost host;
        host.viewState = test.viewState;
        host.worldMapShown = test.viewState != KQAutoTest::kViewStateEventMap;
        host.dialogShown = test.dialogShown;
        host.levelPlaying = test.levelPlaying;
        KQAutoTest autoTest(test.mode, &host);
        // 0.3 stays below the half second, and the second 0.3 brings the sum to 0.6, which
        // triggers the step. Without a restart the later 0.4 would make 1.0 and add another one.
        autoTest.Update(0.3f);
        EXPECT_TRUE(host.steps.empty());
        autoTest.Update(0.3f);
        EXPECT_EQ(host.steps, test.steps);
        // The timer started again at the step.
        autoTest.Update(0.4f);
        EXPECT_EQ(host.steps, test.steps);
    }
}

}  // namespace
