// The tutorial manager on a fixed introduction table, with a recording view and overlay.
#include "Classes/Intro/KQIntroManagerImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Intro/KQIntroInstance.h"
#include "Classes/Intro/KQIntroView.h"
#include "Classes/Intro/KQTriggerIntroductionTrackingEvent.h"
#include "Classes/MatchKernel/Data/KQIntroductionTable.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorEventListener.h"
#include "support/CallJournal.h"
#include "support/Data/TableFixture.h"
#include "support/Economy/FakeRewardLogic.h"
#include "support/Fatal.h"
#include "support/Runtime/FakeGameRuntime.h"

namespace {

using testing_support::CallJournal;

// SetUp installs kRows under this name and the table loads the same name, so both uses have to go
// through this constant.
constexpr const char* kPath = "tables/introduction.json";

// Cells are "row,column" pairs: "3,4,3,5" is (column 4, row 3) and (column 5, row 3).
constexpr const char* kRows = R"({"objects": [
    {"introduction_id": 1, "storage_id": 1, "name": "swap", "next_name": "swap_more",
     "ccbfile": "intro/swap.ccbi", "ccbtype": "KQIntroLayer", "trigger": "enter_worldmap",
     "operation": "switch", "parameter": "3,4,3,5", "inputareapos_type": "cellmap",
     "inputareapos": "3,4,3,5", "inputarea_name": "hand"},
    {"introduction_id": 2, "storage_id": 1, "name": "swap_more", "next_name": "not_there",
     "ccbfile": "intro/more.ccbi", "ccbtype": "KQIntroLayer", "trigger": "enter_worldmap",
     "condition": "level", "condition_param": "L99", "operation": "tap"},
    {"introduction_id": 3, "storage_id": 3, "name": "store", "ccbtype": "KQIntroLayer",
     "ccbfile": "intro/store.ccbi", "trigger": "dialog_show", "trigger_param": "Store.ccbi",
     "operation": "button", "parameter": "onBuy", "inputareapos_type": "button",
     "inputareapos": "m_pBuy", "inputarea_name": "hand", "reward_id": 551},
    {"introduction_id": 4, "storage_id": 4, "name": "hammer", "ccbtype": "KQUnlockItemLayer",
     "ccbparam": "2", "trigger": "step", "trigger_param": "12", "operation": "tap_item",
     "parameter": "6,2"},
    {"introduction_id": 5, "storage_id": 5, "name": "star", "ccbtype": "none",
     "trigger": "superstar_time", "condition": "cur_sel_level", "condition_param": "L7",
     "operation": "tap"},
    {"introduction_id": 6, "storage_id": 6, "name": "played", "ccbtype": "none",
     "trigger": "step", "trigger_param": "3", "condition": "cur_level", "condition_param": "L7",
     "operation": "tap"},
    {"introduction_id": 7, "storage_id": 7, "name": "odd", "trigger": "dialog_show",
     "trigger_param": "Odd.ccbi", "condition": "weather", "operation": "tap"}
]})";

// A cell index is written column first, the reverse of the table's "row,column" text: {4, 3} is
// the cell that "3,4" names. kA and kB are the pair of the "swap" row; kC, the next cell in the
// same row, lies outside that pair.
const KQCELLINDEX kA{4, 3};
const KQCELLINDEX kB{5, 3};
const KQCELLINDEX kC{6, 3};

// Writes into the same journal as RecordingView, so a test can compare the order of view and
// overlay calls in a single list.
class RecordingOverlay : public KQIntroOverlay {
public:
    explicit RecordingOverlay(std::shared_ptr<CallJournal> calls) : journal(std::move(calls)) {}
    void Hide() override { journal->push_back("Hide"); }
    // The two numbers arrive as flat cell numbers, not as a row and a column. For "3,4,3,5" the
    // chain test expects 28 and 29, which fits row times 8 plus column: 3 * 8 + 4 and 3 * 8 + 5.
    void AlignCell(const std::string& control, int32_t first, int32_t second) override {
        journal->push_back("AlignCell " + control + " " + std::to_string(first) + " " +
                           std::to_string(second));
    }
    void AlignButton(const std::string& control, const std::string& button) override {
        journal->push_back("AlignButton " + control + " " + button);
    }
    std::shared_ptr<CallJournal> journal;
};

// Gives every shown tutorial one overlay, as the view manager does.
class RecordingView : public KQIntroView {
public:
    explicit RecordingView(std::shared_ptr<CallJournal> calls)
        : journal(calls), overlay(std::move(calls)) {}
    // Journals the call before it hands out the overlay, so calls made on the overlay come later
    // in the journal. The intro receives the address of a member, so this view has to outlive any
    // use of that layer.
    void ShowIntroView(const std::shared_ptr<KQIntroInstance>& intro) override {
        journal->push_back("ShowIntroView " + intro->GetCCBFileName());
        intro->SetIntroLayer(&overlay);
    }
    // Sets no layer on the tutorial, so a row shown this way gets no overlay from this view to
    // align or hide.
    void ShowItemUnlock(int32_t itemType) override {
        journal->push_back("ShowItemUnlock " + std::to_string(itemType));
    }
    int32_t GetCurSelLevelID() const override { return selectedLevel; }
    std::optional<int32_t> GetPlayingLevelId() const override { return playingLevel; }

    // Has to stay declared before overlay. Members are initialised in declaration order: the
    // constructor copies calls into this one and then moves it into overlay. The other way round,
    // this pointer would be null and the first push_back would go through it.
    std::shared_ptr<CallJournal> journal;
    RecordingOverlay overlay;
    // -1 stands for no selected level; a test sets 7 to meet the condition parameter "L7".
    int32_t selectedLevel = -1;
    std::optional<int32_t> playingLevel;
};

// Collects the names carried by tutorial tracking events in order of arrival. Listening starts in
// the constructor, so a test has to create the listener before it triggers anything. The callback
// captures this, so a copied or moved listener would still write to the first object.
class TrackingListener : public QorEventListener {
public:
    TrackingListener() {
        // The cast is unchecked: it relies on events with this id being
        // KQTriggerIntroductionTrackingEvent objects.
        ListenOnEvent(KQTriggerIntroductionTrackingEvent::kTrackingId, [this](const QorEvent& e) {
            names.push_back(
                static_cast<const KQTriggerIntroductionTrackingEvent&>(e).GetIntroName());
        });
    }
    std::vector<std::string> names;
};

class KQIntroManagerImplTest : public testing_support::TableFixture {
protected:
    // The package has to hold the table file before Load reads it. The table, the reward logic and
    // the view are all in place before the manager is initialised, so a test can trigger a
    // tutorial at once.
    void SetUp() override {
        TableFixture::SetUp();
        installPackage({{kPath, kRows}});
        m_pTable->Load(kPath);
        m_pRuntime.runtime->rewardLogic = m_pRewards;
        KQIntroView::SetInstance(m_pView);
        m_kManager.Init(m_pTable, m_pUserData);
    }
    // The view instance is set statically and is not a member of the fixture, so it is reset here;
    // otherwise the next test could still reach this test's view and journal.
    void TearDown() override {
        KQIntroView::SetInstance(nullptr);
        TableFixture::TearDown();
    }
    // Gives an empty name when no tutorial is active, so a test can compare names without checking
    // the pointer first.
    std::string active() const {
        return m_kManager.GetActiveIntro() ? m_kManager.GetActiveIntro()->GetIntroName() : "";
    }

    // Members are built from top to bottom, and m_pView takes m_pJournal in its initialiser, so
    // the journal has to come first. m_kManager is last and therefore destroyed first, while the
    // fixture still holds the table, user data and view.
    std::shared_ptr<CallJournal> m_pJournal = testing_support::NewCallJournal();
    std::shared_ptr<RecordingView> m_pView = std::make_shared<RecordingView>(m_pJournal);
    std::shared_ptr<testing_support::FakeRewardLogic> m_pRewards =
        std::make_shared<testing_support::FakeRewardLogic>();
    testing_support::FakeGameRuntimeScope m_pRuntime;
    std::shared_ptr<KQIntroductionTable> m_pTable = std::make_shared<KQIntroductionTable>();
    std::shared_ptr<KQUserData> m_pUserData = KQUserData::Create();
    KQIntroManagerImpl m_kManager;
};

// Pins the two kinds of answer. The gates answer true when no tutorial runs, so normal play is not
// held up; the reports answer false, because there is no tutorial for the action to count towards.
TEST_F(KQIntroManagerImplTest, WithoutATutorialEveryGateAllowsAndNoReportCounts) {
    EXPECT_FALSE(m_kManager.IsIntroShowed());
    EXPECT_TRUE(m_kManager.CanSwitchCell(kA, kC));
    EXPECT_TRUE(m_kManager.CanTapItem(kA));
    EXPECT_TRUE(m_kManager.CanPressButton("onBuy"));
    EXPECT_TRUE(m_kManager.CanPopupDialog());
    EXPECT_FALSE(m_kManager.SwitchCell(kA, kB));
    EXPECT_FALSE(m_kManager.TapItem(kA));
    EXPECT_FALSE(m_kManager.PressButton(""));
    EXPECT_FALSE(m_kManager.Tap());
}

// Rows 1 and 2 share the world map trigger, and row 1 is the one that starts. Its operation is a
// switch, so the gates for items, buttons and pop-ups all close while it runs.
TEST_F(KQIntroManagerImplTest, ASwitchTutorialAllowsOnlyItsPairInEitherOrder) {
    ASSERT_TRUE(m_kManager.OnEnterWorldMap());
    EXPECT_EQ(active(), "swap");
    EXPECT_TRUE(m_kManager.CanSwitchCell(kB, kA));
    EXPECT_TRUE(m_kManager.CanSwitchCell(kA, kB));
    EXPECT_FALSE(m_kManager.CanSwitchCell(kA, kC));
    EXPECT_FALSE(m_kManager.CanTapItem(kA));
    // An empty name passes the gate of a button tutorial, but not here, where the operation is a
    // switch.
    EXPECT_FALSE(m_kManager.CanPressButton(""));
    EXPECT_FALSE(m_kManager.CanPressButton("onBuy"));
    EXPECT_FALSE(m_kManager.CanPopupDialog());
    // A wrong pair does not count and leaves the tutorial running. The right pair, given in
    // reverse, ends it, and next_name then starts "swap_more".
    EXPECT_FALSE(m_kManager.SwitchCell(kA, kC));
    EXPECT_EQ(active(), "swap");
    EXPECT_TRUE(m_kManager.SwitchCell(kB, kA));
    EXPECT_EQ(active(), "swap_more");
}

TEST_F(KQIntroManagerImplTest, ATapTutorialAllowsPopUpsAndEndsOnAnyTap) {
    // Started directly from its row, without an event, so its trigger and its L99 condition play
    // no part.
    m_kManager.TriggerIntroduction(m_pTable->GetIntroductionByName("swap_more"));
    EXPECT_TRUE(m_kManager.CanPopupDialog());
    EXPECT_FALSE(m_kManager.CanSwitchCell(kA, kB));
    EXPECT_TRUE(m_kManager.Tap());
    // Its next row is not in the table: the chain ends.
    EXPECT_FALSE(m_kManager.IsIntroShowed());
}

TEST_F(KQIntroManagerImplTest, AButtonTutorialAllowsItsButtonOrAnUnnamedPress) {
    ASSERT_TRUE(m_kManager.OnDialogShow("Store.ccbi"));
    EXPECT_TRUE(m_kManager.CanPressButton(""));
    EXPECT_TRUE(m_kManager.CanPressButton("onBuy"));
    EXPECT_FALSE(m_kManager.CanPressButton("onClose"));
    EXPECT_FALSE(m_kManager.CanPopupDialog());
    EXPECT_TRUE(m_kManager.Tap());  // the tap belongs to the tutorial but does not end it
    EXPECT_EQ(active(), "store");
    // A press of another button neither counts nor ends the tutorial; the named one does both, and
    // with no next_name nothing follows.
    EXPECT_FALSE(m_kManager.PressButton("onClose"));
    EXPECT_TRUE(m_kManager.PressButton("onBuy"));
    EXPECT_FALSE(m_kManager.IsIntroShowed());
}

TEST_F(KQIntroManagerImplTest, ATapItemTutorialAllowsItsCell) {
    ASSERT_TRUE(m_kManager.OnStepChanged(12));
    // The parameter "6,2" is row 6, column 2, hence the index {2, 6}. The transposed {6, 2} is
    // tried as well, to catch a mix-up of the two orders.
    EXPECT_TRUE(m_kManager.CanTapItem({2, 6}));
    EXPECT_FALSE(m_kManager.CanTapItem({6, 2}));
    EXPECT_FALSE(m_kManager.CanSwitchCell(kA, kB));
    EXPECT_FALSE(m_kManager.TapItem({6, 2}));
    EXPECT_TRUE(m_kManager.TapItem({2, 6}));
    EXPECT_FALSE(m_kManager.IsIntroShowed());
}

TEST_F(KQIntroManagerImplTest, AChainStartsItsNextRowEvenWhenItsConditionFails) {
    TrackingListener tracking;
    ASSERT_TRUE(m_kManager.OnEnterWorldMap());
    // Makes sure the condition really fails before the switch; otherwise the start of "swap_more"
    // would not show that a chain skips the check.
    ASSERT_FALSE(m_kManager.MatchCondition(m_pTable->GetIntroductionByName("swap_more")));
    EXPECT_TRUE(m_kManager.SwitchCell(kA, kB));
    EXPECT_EQ(active(), "swap_more");
    EXPECT_EQ(tracking.names, (std::vector<std::string>{"swap", "swap_more"}));
    // The first overlay is hidden before the second view is shown. No alignment follows
    // "swap_more", as its row has no input area.
    EXPECT_EQ(*m_pJournal, (CallJournal{"ShowIntroView intro/swap.ccbi", "AlignCell hand 28 29",
                                        "Hide", "ShowIntroView intro/more.ccbi"}));
}

TEST_F(KQIntroManagerImplTest, AShownHeadRecordsItsWholeStorageId) {
    ASSERT_TRUE(m_kManager.OnEnterWorldMap());
    // The argument is an introduction id, not a storage id: no row has storage id 2, yet 2 reads
    // as triggered. Rows 1 and 2 share storage id 1, so showing row 1 marks both; row 3 has its
    // own and stays unmarked.
    EXPECT_TRUE(m_pUserData->GetIntroTriggered(1));
    EXPECT_TRUE(m_pUserData->GetIntroTriggered(2));
    EXPECT_FALSE(m_pUserData->GetIntroTriggered(3));
    // Removes the running tutorial, so that the refusals below come from the stored record and not
    // from a tutorial still on screen.
    m_kManager.CancelIntroduction();
    m_pUserData->SetCurrentLevel(99, false);  // the second row's condition now holds
    EXPECT_FALSE(m_kManager.HasEnterWorldMap());
    EXPECT_FALSE(m_kManager.OnEnterWorldMap());
    EXPECT_FALSE(m_kManager.IsIntroShowed());
}

TEST_F(KQIntroManagerImplTest, TriggersStartOnlyTheirOwnRows) {
    EXPECT_TRUE(m_kManager.HasEnterWorldMap());
    // HasEnterWorldMap answers that a row is ready but starts nothing.
    EXPECT_FALSE(m_kManager.IsIntroShowed());
    EXPECT_FALSE(m_kManager.OnDialogShow("Other.ccbi"));
    // Step 1 is a prefix of the parameter "12", and 120 begins with it, so the pair shows that the
    // whole number has to match.
    EXPECT_FALSE(m_kManager.OnStepChanged(1));
    EXPECT_FALSE(m_kManager.OnStepChanged(120));
    EXPECT_FALSE(m_kManager.OnSuperStarTime());  // no level selected
    EXPECT_FALSE(m_kManager.OnStepChanged(3));   // no level played
    EXPECT_FALSE(m_kManager.IsIntroShowed());
    m_pView->selectedLevel = 7;
    EXPECT_TRUE(m_kManager.OnSuperStarTime());
    EXPECT_EQ(active(), "star");
    m_pView->playingLevel = 7;
    // "star" has not been ended at this point: a matching trigger replaces the active tutorial.
    EXPECT_TRUE(m_kManager.OnStepChanged(3));
    EXPECT_EQ(active(), "played");
}

TEST_F(KQIntroManagerImplTest, AButtonOverlayIsAlignedAndItsRewardGranted) {
    ASSERT_TRUE(m_kManager.OnDialogShow("Store.ccbi"));
    EXPECT_EQ(*m_pJournal,
              (CallJournal{"ShowIntroView intro/store.ccbi", "AlignButton hand m_pBuy"}));
    // No press has been reported yet, so the reward of row 3 is granted when the tutorial is
    // shown, not when it is completed.
    EXPECT_EQ(m_pRewards->journal->back(), "KQRewardLogic::ExecuteRewardAndPopUp 551");
}

// The ccbtype "KQUnlockItemLayer" leads to ShowItemUnlock, with ccbparam "2" as the item type, in
// place of ShowIntroView. The tutorial counts as active even though this view gives it no overlay.
TEST_F(KQIntroManagerImplTest, AnUnlockRowShowsTheItemDialog) {
    ASSERT_TRUE(m_kManager.OnStepChanged(12));
    EXPECT_EQ(*m_pJournal, (CallJournal{"ShowItemUnlock 2"}));
    EXPECT_TRUE(m_kManager.GetActiveIntro()->IsActive());
}

TEST_F(KQIntroManagerImplTest, ClearingTheSessionDropsTheTutorialWithoutHidingIt) {
    ASSERT_TRUE(m_kManager.OnEnterWorldMap());
    // Drops the entries of the start, so an empty journal at the end means that clearing the
    // session made no overlay or view call, not even Hide.
    m_pJournal->clear();
    m_kManager.OnSessionCleared();
    EXPECT_FALSE(m_kManager.IsIntroShowed());
    EXPECT_TRUE(m_pJournal->empty());
}

TEST_F(KQIntroManagerImplTest, AnUnknownConditionIsFatalEvenWhenShown) {
    EXPECT_FATAL(m_kManager.OnDialogShow("Odd.ccbi"), "Unsupport condition");
    // Marks row 7 as already shown. The failure stays the same, so a stored record does not shield
    // a row with an unknown condition.
    m_pUserData->SetIntroTriggered(7);
    EXPECT_FATAL(m_kManager.OnDialogShow("Odd.ccbi"), "Unsupport condition");
}

}  // namespace
