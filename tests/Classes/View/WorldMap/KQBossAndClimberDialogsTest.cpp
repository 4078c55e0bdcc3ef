// The boss start and the climber-out question on the game runtime and the demo levels: the
// prices shown, the choices and where they lead, and when the buttons start to act.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/WorldMap/KQBossStartLayer.h"
#include "Classes/View/WorldMap/KQClimberOutLayer.h"
#include "CrystalStoreStandin.h"
#include "LevelFlowDialogStage.h"
#include "engine/nodes/Node.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

constexpr int32_t kBossLevel = 9;  // fruit cost 3 in the demo table
constexpr int kAppearFrames = 18;  // 0.3 s

// Tries the dialog's direct children first, where a KQLabel may carry the name itself. Only if
// none does is the node bound to that name read through a KQLabel made from it.
std::string LabelText(KQCCBDialog* dialog, const std::string& name) {
    for (engine::Node* child : dialog->children()) {
        if (auto* label = dynamic_cast<KQLabel*>(child); label && label->GetName() == name) {
            return label->getString();
        }
    }
    return KQLabel::CreateByNode(dialog->GetNodeHelper().TryGetVar(name))->getString();
}

// onPlay reads its choice from the sender's tag: 0 is the free start, 1 costs the fruit price and
// 2 costs twice that.
engine::Node* Tagged(int tag) {
    engine::Node* sender = engine::Node::create();
    sender->setTag(tag);
    return sender;
}

class KQBossStartLayerTest : public view_testing::LevelFlowDialogStage {
protected:
    // The boss start of the level on top, its opening timeline ended when settled.
    KQBossStartLayer* pushed(int32_t levelId, bool settled = true) {
        auto* dialog = loadAs<KQBossStartLayer>(KQBossStartLayer::kFileName);
        // The level has to be set before the push, because the prices come from its table entry.
        EXPECT_TRUE(dialog->InitByLevel(levelId));
        runningLayer()->pushDialog(dialog);
        // Without settling, the opening timeline is still running and the buttons do not act yet.
        if (settled) {
            frames(kAppearFrames);
        }
        return dialog;
    }
    void playerAt(int32_t levelId, int32_t fruit) {
        m_pRuntime->GetUserData()->SetCurrentLevel(levelId, false);
        m_pRuntime->GetUserData()->SetFruitCount(fruit);
    }
};

TEST_F(KQBossStartLayerTest, ThePricesAreTheFruitCostAndTwiceIt) {
    KQBossStartLayer* demo = pushed(kBossLevel);
    EXPECT_EQ(LabelText(demo, "m_pPrice1"), "3");
    EXPECT_EQ(LabelText(demo, "m_pPrice2"), "6");
    clearStack();
    // The change goes into the shared level table and is taken back as soon as the dialog exists.
    // The labels keep 1,500 and twice that, 3,000, so they were filled when the dialog was set up.
    entryOf(kBossLevel).m_iFruitCost = 1500;
    KQBossStartLayer* dialog = pushed(kBossLevel);
    entryOf(kBossLevel).m_iFruitCost = 3;
    EXPECT_EQ(LabelText(dialog, "m_pPrice1"), "1,500");
    EXPECT_EQ(LabelText(dialog, "m_pPrice2"), "3,000");
}

TEST_F(KQBossStartLayerTest, EachStartThePlayerCanPayStartsTheBossFightAtItsLevel) {
    for (int fight : {0, 1, 2}) {
        SCOPED_TRACE(fight);
        clearStack();
        // With a fruit cost of 3 the player gets 0, 3 or 6 fruit, so a check that asked for more
        // than the exact price would fail here.
        playerAt(kBossLevel, fight * 3);  // exactly the price
        KQBossStartLayer* dialog = pushed(kBossLevel);
        dialog->onPlay(Tagged(fight));
        EXPECT_EQ(top(), nullptr);
        ASSERT_NE(m_pRuntime->GetCurrentLevel(), nullptr);
        EXPECT_EQ(m_pRuntime->GetCurrentLevel()->GetLevelId(), kBossLevel);
        // The level is ended so that the next round can start its own, and the frames after it let
        // the closing timeline finish.
        m_pRuntime->EndCurrentLevel(false);
        frames(12);
    }
}

TEST_F(KQBossStartLayerTest, AStartThePlayerCannotPayOpensTheFruitStoreInstead) {
    // 5 fruit would pay the single price of 3 but are one short of the double price of 6.
    playerAt(kBossLevel, 5);
    KQBossStartLayer* dialog = pushed(kBossLevel);
    dialog->onPlay(Tagged(2));
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->GetFileName(), "FruitStoreLayer.ccbi");
    EXPECT_FALSE(dialog->IsInActiveStack()) << "the boss start is gone";
    EXPECT_EQ(m_pRuntime->GetCurrentLevel(), nullptr);
}

TEST_F(KQBossStartLayerTest, TheButtonsWaitForTheOpeningTimelineAndCloseReturnsToTheMap) {
    playerAt(kBossLevel, 0);
    KQBossStartLayer* dialog = pushed(kBossLevel, false);
    // Tag 0 costs nothing, so even with no fruit only the opening timeline can hold this press
    // back. The close after it is ignored for the same reason.
    dialog->onPlay(Tagged(0));
    dialog->onClose(nullptr);
    EXPECT_EQ(top(), dialog);
    frames(kAppearFrames);
    // Once the timeline has ended, the back key closes the dialog just as the close button would.
    dialog->onBackKey();
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(m_pRuntime->GetCurrentLevel(), nullptr);
}

TEST_F(KQBossStartLayerTest, AnUnknownLevelIsRefusedAndANonBossLevelIsFatal) {
    auto* dialog = loadAs<KQBossStartLayer>(KQBossStartLayer::kFileName);
    {
        LogCapture log;
        // An id missing from the table is an ordinary refusal with false and a log line. Level 1
        // does exist but is no boss level, and that is treated as a mistake of the caller.
        EXPECT_FALSE(dialog->InitByLevel(999));
        EXPECT_TRUE(log.contains("Can not get level entry by id: 999", 0));
    }
    EXPECT_FATAL(dialog->InitByLevel(1), "Only normal BOSS level goes here!");
}

class KQClimberOutLayerTest : public view_testing::LevelFlowDialogStage {
protected:
    void SetUp() override {
        LevelFlowDialogStage::SetUp();
        // The question takes its price from the running level, so a level has to run before the
        // dialog is loaded.
        ASSERT_TRUE(m_pRuntime->StartLevelByID(1));
        level = m_pRuntime->GetCurrentLevel();
    }
    KQClimberOutLayer* pushed(const std::string& file = KQClimberOutLayer::kFileName) {
        auto* dialog = loadAs<KQClimberOutLayer>(file);
        runningLayer()->pushDialog(dialog);
        return dialog;
    }
    // A shared pointer of the fixture's own, so the level can still be asked about its climber
    // after a test has ended it.
    std::shared_ptr<KQLevelRuntime> level;
};

TEST_F(KQClimberOutLayerTest, BothFilesShowTheRunningLevelsRescuePrice) {
    for (const char* file : {KQClimberOutLayer::kFileName, KQClimberOutLayer::kEventFileName}) {
        SCOPED_TRACE(file);
        KQClimberOutLayer* dialog = pushed(file);
        // Checked by itself, because two prices of 0 would also be equal in the next line.
        EXPECT_GT(dialog->GetPrice(), 0);
        EXPECT_EQ(dialog->GetPrice(), level->GetClimberOutPrice());
        EXPECT_EQ(LabelText(dialog, "m_pCrystalLabel"), std::to_string(dialog->GetPrice()));
        clearStack();
    }
}

TEST_F(KQClimberOutLayerTest, TooFewCrystalsOpenTheStoreAboveTheQuestion) {
    // The store without its rows, told where it was opened from.
    auto* store = view_testing::CrystalStoreStandin::create();
    store->SetupDialog("CrystalStoreLayerFirst.ccbi", nullptr);
    // The store is cached under its file name, so opening that file brings up this object and the
    // test can compare pointers.
    runningLayer()->setCachedObject(store, "CrystalStoreLayerFirst.ccbi");
    m_pRuntime->GetUserData()->SetCrystalCount(0);
    KQClimberOutLayer* dialog = pushed();
    dialog->onPlayOnWithMoney(nullptr);
    EXPECT_EQ(top(), store);
    EXPECT_EQ(store->GetFromWhere(), KQClimberOutLayer::kCrystalStoreOrigin);
    // The question stays in the stack below the store and the climber has not failed, so the
    // player can come back and pay.
    EXPECT_TRUE(dialog->IsInActiveStack());
    EXPECT_FALSE(level->IsClimberFailed());
}

TEST_F(KQClimberOutLayerTest, TheRescueIsPaidAndTheQuestionClosesAtOnceWhileItOpens) {
    KQClimberOutLayer* dialog = pushed();
    const int32_t price = dialog->GetPrice();
    m_pRuntime->GetUserData()->SetCrystalCount(price + 100);
    // No frames have run since the push. Unlike the boss start, this dialog accepts a press while
    // it is still opening.
    dialog->onPlayOnWithMoney(nullptr);  // during "Appear"
    EXPECT_EQ(top(), nullptr);
    // The merchandise logic (the fixture's, which charges nothing) executed the rescue.
    EXPECT_NE(std::find(parts->journal->begin(), parts->journal->end(),
                        "ExecuteMerchandise save_balloon"),
              parts->journal->end());
    EXPECT_FALSE(level->IsClimberFailed());
    EXPECT_EQ(m_pRuntime->GetCurrentLevel(), level) << "the level plays on";
}

TEST_F(KQClimberOutLayerTest, GivingUpFailsTheClimberAndEndsTheLevelEvenWhileItOpens) {
    KQClimberOutLayer* dialog = pushed();
    // Closing the question is the same as giving up: the climber fails and the view moves on to
    // the end of the level.
    dialog->onClose(nullptr);
    EXPECT_EQ(top(), nullptr);
    EXPECT_TRUE(level->IsClimberFailed());
    EXPECT_EQ(m_pView->GetAnimation()->getState(), KQ_ANIM_STATE_LEVEL_END);
    // Lets the closing timeline run out first. The dialog must be in the cache even then, not only
    // while it disappears.
    frames(12);
    EXPECT_NE(runningLayer()->findCachedDialog(KQClimberOutLayer::kFileName), nullptr)
        << "kept for the next climber";
}

TEST_F(KQClimberOutLayerTest, TheButtonsActOnlyOnTopAndTheBackKeyDoesNothing) {
    KQClimberOutLayer* dialog = pushed();
    // With a message box above it, neither button may act. Closing would otherwise fail the
    // climber from below another dialog.
    runningLayer()->pushDialog("MessageBox.ccbi");
    dialog->onClose(nullptr);
    dialog->onPlayOnWithMoney(nullptr);
    EXPECT_TRUE(dialog->IsInActiveStack());
    EXPECT_FALSE(level->IsClimberFailed());
    clearStack();
    // The question is back on top, so the back key is now ignored for its own sake and not because
    // of the message box.
    runningLayer()->pushDialog(dialog);
    dialog->onBackKey();
    EXPECT_EQ(top(), dialog);
}

TEST_F(KQClimberOutLayerTest, AFileWithoutThePriceLabelIsFatal) {
    // The root has the right class but no children or bindings, so the label check fails during
    // loading, before anything is pushed.
    const std::string file = writableSceneFile("BrokenClimberOut.ccbi", R"({"format": "scene/1",
        "timelines": [], "root": {"class": "KQClimberOutLayer", "kind": "layer"}})");
    EXPECT_FATAL(runningLayer()->loadFromFile(file), "m_pCrystalLabel must be valid!");
}

}  // namespace
