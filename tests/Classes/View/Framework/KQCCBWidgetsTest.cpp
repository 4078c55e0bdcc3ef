// The price tag, currency counters and booster slot on the game's own scene files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTableEntryChinaMobile.h"
#include "Classes/MatchKernel/Runtime/Items/KQItem.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Dialogs/KQMetaDialogClasses.h"
#include "Classes/View/Framework/KQCCBWidgetClasses.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "CrystalStoreStandin.h"
#include "DialogStage.h"
#include "engine/Rc.h"
#include "engine/nodes/ProgressNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/SceneReader.h"
#include "engine/widgets/ImageMenuItem.h"
#include "engine/widgets/Menu.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "support/Engine/ImageFiles.h"
#include "support/Fatal.h"

namespace {

// An item whose answers the test sets.
class ScriptedItem : public KQItem {
public:
    // The kind is fixed for each scripted item, so the cases differ only in the fields declared
    // below.
    ScriptedItem() : KQItem(KQITEM_ERASE_CELL) {}
    bool IsEnabled() const override { return enabled; }
    bool IsWeekEventItem() const override { return weekEvent; }
    bool IsBalloonEventItem() const override { return balloon; }
    int32_t GetCount() override { return count; }
    int32_t GetSecondsToNextCount() override { return secondsToNext; }
    int32_t GetTotalRecoverSeconds() const override { return totalSeconds; }
    // The tests here show an item in a slot but never use it up, so there is no result to build.
    std::shared_ptr<KQItemUseResult> CreateResult(const KQCELLINDEX&) override { return nullptr; }

    // The defaults describe an enabled, ordinary item with count 0 and no recovery time. A case
    // sets just the fields it is about.
    bool enabled = true;
    bool weekEvent = false;
    bool balloon = false;
    int32_t count = 0;
    int32_t secondsToNext = 0;
    int32_t totalSeconds = 0;
};

// Reads the widgets through their registered loaders from scene files, so the binding of members
// and handlers is tested along with the widget code. Each test gets new user data and holds the
// node it last read in m_pKeep.
class KQCCBWidgetsTest : public view_testing::DialogStage {
protected:
    // The base set-up has to run first, because the last step here writes into m_pRuntime.
    void SetUp() override {
        DialogStage::SetUp();
        engine::LoaderRegistry& registry = engine::LoaderRegistry::shared();
        // The key is the class name a scene file gives for a node, as in the inline scenes further
        // down. Without its loader registered, the reader could not make the custom widget.
        registry.add("KQCCBPriceLabel", KQCCBPriceLabelLoader::loader());
        registry.add("KQCCBUserCrystal", KQCCBUserCrystalLoader::loader());
        registry.add("KQCCBUserFruit", KQCCBUserFruitLoader::loader());
        registry.add("KQCCBUserItem", KQCCBUserItemLoader::loader());
        registry.add("KQCCBFBLoginInvite", KQCCBFBLoginInviteLoader::loader());
        for (const char* file : {"PriceLabel.ccbi", "UserCrystal.ccbi", "UserFruit.ccbi",
                                 "UserItem.ccbi", "FBLoginInvite.ccbi"}) {
            copyGameAsset(file);
        }
        for (const char* picture :
             {"ui/item1.png", "ui/boost_item_boom.png", "ui/boost_item_5move.png"}) {
            asset(picture, testing_support::PngHeader({.width = 20, .height = 20}));
        }
        // Fresh user data keeps the crystal and fruit counts of one test out of the next.
        m_pRuntime->runtime->userData = KQUserData::Create();
    }

    // Reads a scene file and returns its root as T, or null when the root is of another class. The
    // returned pointer is not owning: m_pKeep holds the node, and the next read replaces that
    // reference. A test that needs two widgets at once must therefore keep the first in an Rc of
    // its own.
    template <class T>
    T* read(const std::string& file) {
        engine::SceneReader reader;
        T* node = dynamic_cast<T*>(reader.readFile(file, nullptr, {320, 480}));
        m_pKeep = engine::Rc<engine::Node>(node);
        return node;
    }
    // Joins "type:text" for each visible price node, so one string comparison checks both the text
    // and that the other nodes are hidden. With only type 2 visible at 600 the result is "2:600";
    // if type 1 also showed 12 it would be "1:122:600".
    static std::string shownPrices(const KQCCBPriceLabel& price) {
        std::string shown;
        for (int32_t type = 1; type <= 4; ++type) {
            if (price.GetPriceNode(type)->isVisible()) {
                shown += std::to_string(type) + ":" + price.GetPriceLabel(type)->getString();
            }
        }
        return shown;
    }
    KQUserData& userData() { return *m_pRuntime->runtime->userData; }
    // The first menu item below the node.
    static engine::ImageMenuItem* buyButton(engine::Node* node) {
        // Searches depth first in child order, going through a child's whole subtree before its
        // next sibling. The starting node itself is not tested, and null means that no menu item
        // lies below it.
        for (engine::Node* child : node->children()) {
            if (auto* item = dynamic_cast<engine::ImageMenuItem*>(child)) {
                return item;
            }
            if (engine::ImageMenuItem* found = buyButton(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // A stand-in of the store file, cached on the scene.
    template <class Dialog>
    Dialog* cachedStore(const std::string& file) {
        // The dialog is cached under its file name, which must be the name the button asks for.
        // The test can then compare the top dialog with this very pointer.
        Dialog* store = Dialog::create();
        store->SetupDialog(file, nullptr);
        m_pStack->setCachedObject(store, file);
        return store;
    }

    engine::Rc<engine::Node> m_pKeep;
};

// One label goes through all four types, so each switch must also hide the node of the type
// before: at type 2 the expected text is "2:102", and a leftover node 1 would add to it.
TEST_F(KQCCBWidgetsTest, PriceShowsOnlyTheNodeOfItsType) {
    KQCCBPriceLabel* price = read<KQCCBPriceLabel>("PriceLabel.ccbi");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getPriceType(), 0);
    for (int32_t type = 1; type <= 4; ++type) {
        price->setPriceType(type);
        price->setPrice(100 + type);
        EXPECT_EQ(shownPrices(*price), std::to_string(type) + ":" + std::to_string(100 + type));
        EXPECT_EQ(price->getPrice(), 100 + type);
        EXPECT_EQ(price->getPriceType(), type);
    }
}

// Type 0 is the state of a newly read label and means no currency, so a price has no node to go
// to. Setting 0 explicitly is refused as well.
TEST_F(KQCCBWidgetsTest, PriceWithoutATypeIsFatal) {
    KQCCBPriceLabel* price = read<KQCCBPriceLabel>("PriceLabel.ccbi");
    EXPECT_FATAL(price->setPrice(5), "We should set the price type firstly.");
    EXPECT_FATAL(price->setPriceType(0), "We should set a meanful price type.");
}

// Each row is priced at 12 in its own currency; the cash price and the scripted affordability
// decide which of the two prices is shown.
TEST_F(KQCCBWidgetsTest, PriceOfAMerchandiseRowTakesCashWhenCrystalsFallShort) {
    struct Case {
        const char* priceType;
        int32_t cash;
        bool affordable;
        std::string shown;
    };
    // Cash (type 2) is shown when a crystal row has a cash price and the crystals fall short,
    // giving "2:600". With enough crystals, or with a cash price of 0, the crystal price "1:12"
    // stays. The fruit row keeps "4:12" although it is unaffordable and has a cash price.
    const Case cases[] = {
        {"crystal", 600, false, "2:600"},
        {"crystal", 600, true, "1:12"},
        {"crystal", 0, false, "1:12"},
        {"fruit", 600, false, "4:12"},
    };
    for (const Case& c : cases) {
        // A newly read label for each case starts at type 0, so no type carries over from the case
        // before.
        KQCCBPriceLabel* price = read<KQCCBPriceLabel>("PriceLabel.ccbi");
        MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE row;
        row.m_strName = "buy_5_moves";
        row.m_strPriceType = c.priceType;
        row.m_iPriceNumber = 12;
        row.m_iCashPrice = c.cash;
        // This scripted answer decides whether the player can afford the row.
        m_pRuntime->runtime->merchandiseLogic->executeAnswer = c.affordable;
        EXPECT_TRUE(price->SetPriceAndTypeByMerhcandise(&row));
        EXPECT_EQ(shownPrices(*price), c.shown) << c.priceType << " " << c.cash;
    }
}

// A null row and absent merchandise logic are reported by returning false, while an unknown
// currency is fatal.
TEST_F(KQCCBWidgetsTest, PriceOfNoRowOrAnotherCurrency) {
    KQCCBPriceLabel* price = read<KQCCBPriceLabel>("PriceLabel.ccbi");
    EXPECT_FALSE(price->SetPriceAndTypeByMerhcandise(nullptr));
    MERCHANDISE_TABLE_ENTRY row;
    row.m_strPriceType = "gold";
    EXPECT_FATAL(price->SetPriceAndTypeByMerhcandise(&row), "We should set a meanful price type.");
    // The logic is removed only after the currency check, so the fatal case runs with it present
    // and the last call differs from a normal crystal row by its absence.
    m_pRuntime->runtime->merchandiseLogic = nullptr;
    row.m_strPriceType = "crystal";
    EXPECT_FALSE(price->SetPriceAndTypeByMerhcandise(&row));
}

TEST_F(KQCCBWidgetsTest, CountersFollowEveryChangeWithThousandsSeparators) {
    // The counts are set before the widgets are read, so the first expectations show that a
    // counter takes the current count at load, without waiting for a change.
    userData().SetCrystalCount(5);
    userData().SetFruitCount(7);
    KQCCBUserCrystal* crystal = read<KQCCBUserCrystal>("UserCrystal.ccbi");
    // The next read hands m_pKeep over to the fruit counter, so the crystal counter needs its own
    // reference to outlive it.
    engine::Rc<engine::Node> keepCrystal(crystal);
    KQCCBUserFruit* fruit = read<KQCCBUserFruit>("UserFruit.ccbi");
    ASSERT_TRUE(crystal && fruit);
    EXPECT_EQ(crystal->GetLabel()->getString(), "5");
    EXPECT_EQ(fruit->GetLabel()->getString(), "7");
    // The first change raises the count and the second lowers it. They arrive as different events,
    // so the counter has to listen to both.
    userData().SetCrystalCount(1234567);  // game event 4
    EXPECT_EQ(crystal->GetLabel()->getString(), "1,234,567");
    userData().SetCrystalCount(1200);  // game event 5
    EXPECT_EQ(crystal->GetLabel()->getString(), "1,200");
    userData().SetFruitCount(25000);  // game event 3
    EXPECT_EQ(fruit->GetLabel()->getString(), "25,000");
    // A fruit change must leave the crystal text as it was.
    EXPECT_EQ(crystal->GetLabel()->getString(), "1,200");
}

// The scene file supplies a plain sprite for the timer. The slot builds a radial ring from it and
// takes over its place and scale.
TEST_F(KQCCBWidgetsTest, SlotPutsAReversedRingInTheTimerSpritesPlace) {
    KQCCBUserItem* slot = read<KQCCBUserItem>("UserItem.ccbi");
    ASSERT_NE(slot, nullptr);
    engine::ProgressNode* ring = slot->GetTimer();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->parent(), slot);
    EXPECT_EQ(ring->type(), engine::ProgressNode::Type::Radial);
    EXPECT_TRUE(ring->isReverse());
    EXPECT_FLOAT_EQ(ring->position().x, 32);
    EXPECT_FLOAT_EQ(ring->scaleX(), 1.2f);
    // The sprite now serves as the ring's picture and no longer hangs in the scene tree itself,
    // otherwise it would be drawn beside the ring.
    EXPECT_EQ(ring->sprite()->parent(), nullptr);
    EXPECT_FALSE(slot->GetPlusItem()->isVisible());
}

TEST_F(KQCCBWidgetsTest, SlotShowsItsLookByTheItem) {
    struct Case {
        bool balloon;
        bool enabled;
        bool normalShown, balloonShown, controls;
    };
    // The balloon flag picks which of the two looks is visible. The enabled flag switches the
    // controls of both looks together, and a disabled item still shows its look.
    const Case cases[] = {
        {false, true, true, false, true},
        {true, true, false, true, true},
        {false, false, true, false, false},
    };
    for (const Case& c : cases) {
        KQCCBUserItem* slot = read<KQCCBUserItem>("UserItem.ccbi");
        auto item = std::make_shared<ScriptedItem>();
        item->balloon = c.balloon;
        item->enabled = c.enabled;
        // UpdateState is deliberately not called here: the item's count is 0, which would bring up
        // the plus sign, yet it must stay hidden after initialising alone.
        slot->InitAsUserItem(item);
        EXPECT_EQ(slot->GetNodeNormal()->isVisible(), c.normalShown) << c.balloon << c.enabled;
        EXPECT_EQ(slot->GetNodeBalloon()->isVisible(), c.balloonShown);
        EXPECT_EQ(slot->GetMenuItem()->isEnabled(), c.controls);
        EXPECT_EQ(slot->GetBalloonMenuItem()->isEnabled(), c.controls);
        EXPECT_EQ(slot->GetItemNumLabel()->isVisible(), c.controls);
        EXPECT_EQ(slot->GetTimer()->isVisible(), c.controls);
        EXPECT_FALSE(slot->GetPlusItem()->isVisible());
    }
    KQCCBUserItem* empty = read<KQCCBUserItem>("UserItem.ccbi");
    // A slot without an item shows neither look, and a later UpdateState must cope with the null
    // item.
    empty->InitAsUserItem(nullptr);
    EXPECT_FALSE(empty->GetNodeNormal()->isVisible());
    EXPECT_FALSE(empty->GetNodeBalloon()->isVisible());
    EXPECT_FALSE(empty->GetMenuItem()->isEnabled());
    empty->UpdateState();
    EXPECT_FALSE(empty->GetPlusItem()->isVisible());
}

TEST_F(KQCCBWidgetsTest, SlotShowsTheCountOrThePlusSignAndTheRecoveryLeft) {
    struct Case {
        int32_t count;
        bool weekEvent;
        int32_t secondsToNext, totalSeconds;
        bool countShown, plusShown;
        float ring;
    };
    // The ring is the recovery time left as a percentage of the total: 30 of 120 seconds gives 25
    // and 60 of 120 gives 50. The result is kept within 0 to 100, so 300 of 120, which would be
    // 250, gives 100, and -5 gives 0. A positive count shows the number, and 0 shows the plus sign
    // instead.
    const Case cases[] = {
        {3, false, 30, 120, true, false, 25},   {0, false, 60, 120, false, true, 50},
        {-1, true, 0, 120, false, false, 0},  // a weekend-event booster has no plus sign
        {2, false, 30, 0, true, false, 0},    // no recovery time: 0 %, not a division by 0
        {2, false, 300, 120, true, false, 100}, {2, false, -5, 120, true, false, 0},
    };
    for (const Case& c : cases) {
        KQCCBUserItem* slot = read<KQCCBUserItem>("UserItem.ccbi");
        auto item = std::make_shared<ScriptedItem>();
        item->count = c.count;
        item->weekEvent = c.weekEvent;
        item->secondsToNext = c.secondsToNext;
        item->totalSeconds = c.totalSeconds;
        slot->InitAsUserItem(item);
        // Count, plus sign and ring are checked after this call, which brings them in line with
        // the item.
        slot->UpdateState();
        EXPECT_EQ(slot->GetItemNumLabel()->isVisible(), c.countShown) << c.count;
        EXPECT_EQ(slot->GetBalloonItemNumLabel()->isVisible(), c.countShown);
        EXPECT_EQ(slot->GetItemNumBack()->isVisible(), c.countShown);
        EXPECT_EQ(slot->GetPlusItem()->isVisible(), c.plusShown) << c.count;
        EXPECT_FLOAT_EQ(slot->GetTimer()->percentage(), c.ring) << c.secondsToNext;
        // The text matters only while the number is shown; both looks carry the same number.
        if (c.countShown) {
            EXPECT_EQ(slot->GetItemNumLabel()->getString(), std::to_string(c.count));
            EXPECT_EQ(slot->GetBalloonItemNumLabel()->getString(), std::to_string(c.count));
        }
    }
}

// The scene binds the plus sign but no timer sprite, so the failure comes while the file is being
// read, before an item is ever set.
TEST_F(KQCCBWidgetsTest, SlotWithoutItsTimerIsFatal) {
    asset("NoTimer.ccbi", R"({"format": "scene/1", "root": {"class": "KQCCBUserItem",
        "kind": "node", "children": [{"class": "Sprite", "kind": "sprite",
        "member": {"name": "m_pPlusItem", "target": "root"}}]}})");
    EXPECT_FATAL(read<KQCCBUserItem>("NoTimer.ccbi"), "Miss control!");
}

// The stores are cached before the buttons are activated, so opening one brings up the cached
// dialog and its identity can be checked.
TEST_F(KQCCBWidgetsTest, TheCountersBuyButtonsOpenTheirStores) {
    auto* crystalStore =
        cachedStore<view_testing::CrystalStoreStandin>("CrystalStoreLayerFirst.ccbi");
    KQCCBDialog* fruitStore = cachedStore<KQCCBDialog>("FruitStoreLayer.ccbi");
    KQCCBUserCrystal* crystal = read<KQCCBUserCrystal>("UserCrystal.ccbi");
    engine::Rc<engine::Node> keepCrystal(crystal);
    KQCCBUserFruit* fruit = read<KQCCBUserFruit>("UserFruit.ccbi");
    ASSERT_TRUE(crystal && fruit);
    ASSERT_NE(buyButton(crystal), nullptr);
    buyButton(crystal)->activate();
    EXPECT_EQ(m_pStack->getTopDialog(), crystalStore);
    // Opened from a counter.
    EXPECT_EQ(crystalStore->GetFromWhere(), 1);
    ASSERT_NE(buyButton(fruit), nullptr);
    buyButton(fruit)->activate();
    EXPECT_EQ(m_pStack->getTopDialog(), fruitStore);
}

// The panel chooses its node when it is read and again on a login event. Changing the connection
// flag alone leaves the login offer in place, which the check before the dispatch pins down.
TEST_F(KQCCBWidgetsTest, TheSocialPanelOffersTheLoginUntilConnectedThenTheInvitation) {
    KQCCBFBLoginInvite* panel = read<KQCCBFBLoginInvite>("FBLoginInvite.ccbi");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetRewardNode()->isVisible());
    EXPECT_FALSE(panel->GetInviteNode()->isVisible());
    // The scene file's button finds its action by this name, so renaming the handler would cut the
    // button off.
    EXPECT_TRUE(panel->resolveControlHandler(panel, "onFacebook"));

    // The next login (game event 7) refreshes it.
    m_pRuntime->runtime->connectedToSocial = true;
    EXPECT_TRUE(panel->GetRewardNode()->isVisible());
    QorEventManager::GetInstance()->DispatchEvent(QorLoginSuccessEvent("fb1"));
    EXPECT_FALSE(panel->GetRewardNode()->isVisible());
    EXPECT_TRUE(panel->GetInviteNode()->isVisible());
}

// Only the reward node is bound here; the invitation node is needed too, even though a panel that
// is not connected keeps it hidden.
TEST_F(KQCCBWidgetsTest, ASocialPanelWithoutItsNodesIsFatal) {
    sceneFile("BrokenPanel.ccbi", R"({"format": "scene/1", "root": {"class": "KQCCBFBLoginInvite",
        "kind": "node", "children": [{"class": "Node", "kind": "node",
        "member": {"name": "m_pRewardNode", "target": "root"}}]}})");
    EXPECT_FATAL(read<KQCCBFBLoginInvite>("BrokenPanel.ccbi"), "Miss control!");
}

}  // namespace
