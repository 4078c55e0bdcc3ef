// The avatar store, its purchase and the no-moongrass dialog on their demo files: the grid by
// the event store, buying and wearing a frame, the ways a purchase that cannot be paid goes,
// and the missing members.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Dialogs/KQAvatarStoreLayer.h"
#include "Classes/View/Dialogs/KQBuyAvatarFrameLayer.h"
#include "Classes/View/Dialogs/KQNoMoongrassLayer.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "MetaDialogStage.h"
#include "engine/text/SystemFontLabel.h"
#include "support/Fatal.h"

namespace {

// The three cells' buttons (the demo store: wood and silver for moongrass, gold for crystals).
constexpr engine::Point kWood{60, 250};
constexpr engine::Point kSilver{180, 250};
constexpr engine::Point kBuy{160, 120};
constexpr engine::Point kPlay{160, 120};

// The cases change the player and the fake store directly and then read what the dialogs made of
// it, so both must be the runtime's own objects, not copies.
class KQAvatarStoreTest : public view_testing::MetaDialogStage {
protected:
    // The base stage must be set up and opened before the runtime is asked for its data. A failed
    // check in here keeps the test body from running, so the cases use the store without checking
    // it for null.
    void SetUp() override {
        MetaDialogStage::SetUp();
        open();
        player = runtime->GetUserData();
        store = std::dynamic_pointer_cast<testing_support::FakeEventStoreLogic>(
            runtime->GetEventStoreLogic());
        ASSERT_NE(store, nullptr);
        // The fake buys for the same player whose worn frame the cases read afterwards.
        store->buyer = player;
        m_kTracked.ids.clear();
    }
    static std::string text(engine::Node* label) {
        return dynamic_cast<engine::SystemFontLabel*>(label)->string();
    }
    // The grid's children carry the frame id as their tag. An id without a cell gives null, so the
    // grid case checks for that before it reads a position.
    static KQCCBAnimNode* cell(KQAvatarStoreLayer* dialog, int frameId) {
        return dynamic_cast<KQCCBAnimNode*>(dialog->GetGrid()->childByTag(frameId));
    }
    static bool shown(KQCCBAnimNode* node, const std::string& part) {
        return node->GetNodeHelper().GetVar(part)->isVisible();
    }
    // "p" price, "m" moongrass, "c" crystal, "s" worn mark, "n" new mark.
    static std::string look(KQCCBAnimNode* node) {
        // The letters follow the order of this table, not of the screen, so an expected string
        // must keep it: a new frame priced in crystals reads "pcn", never "npc".
        std::string seen;
        for (const auto& [part, letter] : {std::pair<const char*, char>{"Price", 'p'},
                                           {"Moongrass", 'm'},
                                           {"Crystal", 'c'},
                                           {"Select", 's'},
                                           {"NEW", 'n'}}) {
            if (shown(node, part)) {
                seen += letter;
            }
        }
        return seen;
    }

    std::shared_ptr<KQUserData> player;
    std::shared_ptr<testing_support::FakeEventStoreLogic> store;
};

TEST_F(KQAvatarStoreTest, TheGridShowsEveryFrameInARowWithItsPriceAndTheGuestsCard) {
    auto* dialog = push<KQAvatarStoreLayer>(KQAvatarStoreLayer::kFileName);
    ASSERT_NE(dialog, nullptr);
    // Pitch 100 + (280 - 3 x 80) / 2; one row, shorter than the view: at its top.
    const std::vector<std::pair<int, float>> places = {{1, 0}, {2, 120}, {3, 240}};
    for (const auto& [id, x] : places) {
        ASSERT_NE(cell(dialog, id), nullptr) << id;
        EXPECT_FLOAT_EQ(cell(dialog, id)->position().x, x);
        EXPECT_FLOAT_EQ(cell(dialog, id)->position().y, 140);
    }
    // Frame 1 shows a price in moongrass and is neither worn nor new.
    EXPECT_EQ(look(cell(dialog, 1)), "pm");
    EXPECT_EQ(text(cell(dialog, 1)->GetNodeHelper().GetVar("Price")), "30");
    EXPECT_EQ(look(cell(dialog, 3)), "pcn");
    EXPECT_EQ(text(dialog->GetNodeHelper().GetVar("m_pNameLabel")), STR("Guest"));
    EXPECT_FLOAT_EQ(dialog->GetScrollView()->getContentOffset().y, 0);
}

TEST_F(KQAvatarStoreTest, ABoughtFrameIsWornAtOnceAndItsCellTurnsOwned) {
    auto* dialog = push<KQAvatarStoreLayer>(KQAvatarStoreLayer::kFileName);
    tap(kWood);
    auto* buy = dynamic_cast<KQBuyAvatarFrameLayer*>(m_pScene->getTopDialog());
    ASSERT_NE(buy, nullptr);
    // The purchase dialog's appearing has to run out before the tap on its button below.
    frames(kAppearFrames);
    EXPECT_EQ(buy->GetFrameId(), 1);
    EXPECT_EQ(text(buy->GetNodeHelper().GetVar("m_pPrice")), "30");
    EXPECT_TRUE(buy->GetNodeHelper().GetVar("m_pMoongrass")->isVisible());
    EXPECT_FALSE(buy->GetNodeHelper().GetVar("m_pCrystal")->isVisible());
    // Set only for this case. Left alone, the same tap ends in the no-moongrass dialog, as a later
    // case shows.
    store->affordable = true;
    tap(kBuy);
    EXPECT_TRUE(journalHas("KQEventStoreLogic::ExecuteBuy 1"));
    EXPECT_EQ(player->GetCurAvatarFrame(), 1);
    // Only the worn mark is left: the price and its currency go once the frame is owned. The cell
    // is read from the store dialog that stayed open underneath, so it was refreshed in place.
    EXPECT_EQ(look(cell(dialog, 1)), "s");
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
}

TEST_F(KQAvatarStoreTest, TappingAnotherOwnedFrameWearsItAndTheWornOneNothing) {
    // Ownership is written before the store is pushed, so the case does not depend on an open
    // dialog noticing the change.
    player->BoughtFrames(1);
    player->BoughtFrames(2);
    player->SetCurAvatarFrame(1);
    push<KQAvatarStoreLayer>(KQAvatarStoreLayer::kFileName);
    tap(kWood);
    // Frame 1 is already worn: the tap neither takes it off nor opens a purchase.
    EXPECT_EQ(player->GetCurAvatarFrame(), 1);
    EXPECT_EQ(m_pScene->getDialogStack().size(), 1u) << "no purchase for an owned frame";
    tap(kSilver);
    EXPECT_EQ(player->GetCurAvatarFrame(), 2);
}

TEST_F(KQAvatarStoreTest, ShortOfMoongrassThePurchaseOffersTheEventAndPlayClosesTheStore) {
    push<KQAvatarStoreLayer>(KQAvatarStoreLayer::kFileName);
    tap(kWood);
    frames(kAppearFrames);
    // The fake store was not told that the player can pay, so this tap leads to the offer instead
    // of a purchase.
    tap(kBuy);
    auto* noMoongrass = dynamic_cast<KQNoMoongrassLayer*>(m_pScene->getTopDialog());
    ASSERT_NE(noMoongrass, nullptr);
    EXPECT_EQ(m_pScene->getDialogStack().size(), 2u) << "the purchase closed first";
    frames(kAppearFrames);
    // The same point as the buy button, so what it hits depends on which dialog is on top. That is
    // why the top dialog is checked and its appearing run out first.
    tap(kPlay);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr) << "the store, now on top, closed too";
}

TEST_F(KQAvatarStoreTest, MissingMembersAreFatal) {
    // Each load gets a variant of the demo file that lacks one member, and must fail during
    // loading, before the dialog is pushed or used.
    EXPECT_FATAL(m_pScene->loadFromFile(fileWithout(KQAvatarStoreLayer::kFileName, "m_pScroll")),
                 "Miss control!");
    EXPECT_FATAL(m_pScene->loadFromFile(fileWithout(KQBuyAvatarFrameLayer::kFileName, "m_pIcon")),
                 "Miss control!");
}

}  // namespace
