// The item announcement of a tutorial step and the two help pages, on the game's item table:
// what the announcement shows, the closes that count as the tutorial's tap, and the gate that
// keeps a help page open while it appears.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "Classes/View/Framework/KQIntroViewImpl.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/WorldMap/KQBoosterInfoLayer.h"
#include "Classes/View/WorldMap/KQItemInfoLayer.h"
#include "Classes/View/WorldMap/KQItemUnlockLayer.h"
#include "FlowDialogStage.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "support/Fatal.h"

namespace {

// Pushes the announcement and the help pages onto the staged scene and calls their handlers before
// and after the appear frames. What closes is read from the top dialog and the cache; what reaches
// the tutorial is read from the journal that the runtime's parts share. The expected texts come
// from the item table itself, so they follow its data.
class KQItemDialogsTest : public view_testing::FlowDialogStage {
protected:
    KQItemUnlockLayer* announce(int32_t itemType) {
        KQItemUnlockLayer* dialog = KQItemUnlockLayer::Create(itemType);
        EXPECT_NE(dialog, nullptr);
        m_pScene->pushDialog(dialog);
        return dialog;
    }
    // Counts from the start of the test, since the journal is not cleared here; a second close is
    // therefore expected to give 2, not 1.
    int taps() const {
        return static_cast<int>(
            std::count(parts->journal->begin(), parts->journal->end(), "KQIntroManager::Tap"));
    }
};

TEST_F(KQItemDialogsTest, TheAnnouncementShowsTheItemsNameDescriptionAndPicture) {
    KQItemUnlockLayer* dialog = announce(0);
    const std::shared_ptr<const KQITEM_ENTRY> row = m_pRuntime->GetItemTable()->GetEntryByID(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(dialog->GetItemType(), 0);
    EXPECT_EQ(dialog->GetTitleLabel()->getString(), row->getName());
    EXPECT_EQ(dialog->GetDescLabel()->getString(), row->GetDesc());
    engine::Texture* picture = engine::TextureCache::shared().load("item/erase_cell.png");
    ASSERT_NE(picture, nullptr);
    // Compares texture pointers, which works because the cache hands out the same texture for the
    // same path.
    EXPECT_EQ(dialog->GetLeftSprite()->texture(), picture);
    // The region must span the whole new picture; one left over from the file's own picture would
    // crop or stretch it.
    EXPECT_EQ(dialog->GetLeftSprite()->region().size, picture->contentSize());
}

TEST_F(KQItemDialogsTest, AnItemWithoutARowLeavesTheFilesTextsAndPicture) {
    // No row has the ID 99, so the placeholder texts of the dialog file remain.
    KQItemUnlockLayer* dialog = announce(99);
    EXPECT_EQ(dialog->GetTitleLabel()->getString(), "item_name");
    EXPECT_EQ(dialog->GetDescLabel()->getString(), "item_desc");
    EXPECT_NE(dialog->GetLeftSprite()->texture(),
              engine::TextureCache::shared().load("item/erase_cell.png"));
}

TEST_F(KQItemDialogsTest, CloseWorksWhileItOpensAndCountsAsTheTutorialsTap) {
    KQItemUnlockLayer* dialog = announce(1);
    // Continue and the back key differ while the dialog opens: the first is ignored and leaves no
    // tap, the second closes and counts.
    dialog->onContinue(nullptr);
    EXPECT_EQ(top(), KQItemUnlockLayer::kFileName) << "continue waits for the timeline";
    EXPECT_EQ(taps(), 0);
    dialog->onBackKey();
    EXPECT_EQ(top(), "-");
    EXPECT_EQ(taps(), 1);
    frames(kDisappearFrames);
    EXPECT_EQ(m_pScene->findCachedDialog(KQItemUnlockLayer::kFileName), nullptr);

    // The first announcement has left the cache, so this one starts its timeline anew and needs
    // the appear frames before continue works.
    dialog = announce(1);
    frames(kAppearFrames);
    dialog->onContinue(nullptr);
    EXPECT_EQ(top(), "-");
    EXPECT_EQ(taps(), 2);
}

TEST_F(KQItemDialogsTest, ATutorialStepThatPresentsAnItemPushesItsAnnouncement) {
    KQIntroViewImpl view;
    view.ShowItemUnlock(2);
    auto* dialog = dynamic_cast<KQItemUnlockLayer*>(m_pScene->getTopDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetItemType(), 2);
}

TEST_F(KQItemDialogsTest, AHelpPageIgnoresItsButtonsUntilItHasAppeared) {
    for (const char* file : {"Item_help.ccbi", "item_booster.ccbi"}) {
        SCOPED_TRACE(file);
        auto* page = dynamic_cast<KQItemInfoLayer*>(m_pScene->pushDialog(file));
        ASSERT_NE(page, nullptr);
        // Both ways out are tried early, as here even the back key has to wait, unlike on the
        // announcement.
        page->onBackKey();
        page->onOK(nullptr);
        EXPECT_EQ(top(), file);
        frames(kAppearFrames);
        page->onBackKey();
        EXPECT_EQ(top(), "-");
        frames(kDisappearFrames);
        EXPECT_EQ(m_pScene->findCachedDialog(file), nullptr);
    }
    // The loop sees this page only through the class KQItemInfoLayer; the cast proves that its
    // file builds the more special one.
    EXPECT_NE(dynamic_cast<KQBoosterInfoLayer*>(push("item_booster.ccbi")), nullptr);
    EXPECT_EQ(taps(), 0);
}

TEST_F(KQItemDialogsTest, TheAnnouncementNeedsItsThreeMembers) {
    EXPECT_FATAL(loadWithout(KQItemUnlockLayer::kFileName, "m_pLeftSprite"), "Miss control!");
}

}  // namespace
