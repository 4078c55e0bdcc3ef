// The reward icon of the game's "RewardItem.ccbi": which group each reward kind shows, where
// its count goes and which picture an item or booster gets.
#include "Classes/View/Widgets/KQCCBItem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "DialogStage.h"
#include "engine/Rc.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/SceneReader.h"
#include "support/Data/JsonOf.h"
#include "support/Engine/ImageFiles.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

constexpr const char* kFile = "RewardItem.ccbi";
// This list, the count names and the group types below are parallel: one index stands for the same
// group in all three, so they must be changed together. Type 1 has no entry because it shares the
// group of type 0.
constexpr const char* kGroups[] = {"Item", "Fruit", "Crystal", "Moongrass", "Life"};
constexpr const char* kCounts[] = {"ItemNum", "FruitNum", "CrystalNum", "MoongrassNum", "LifeNum"};
// A type that shows each group.
constexpr int kGroupTypes[] = {0, 2, 3, 4, 5};

// The expected picture of "line_eliminate" below is that of item_type 1, item/erase_row.png, which
// is why a file is made for that one alone.
constexpr const char* kItemTable = R"({"objects": [
    {"item_type": 0, "name": "cell", "image": "item/erase_cell.png"},
    {"item_type": 1, "name": "row", "image": "item/erase_row.png"}]})";

// Builds a reward row by the same Parse that reads a table's JSON, so tests state only the fields
// they need.
REWARD_TABLE_ENTRY Row(const std::string& json) {
    REWARD_TABLE_ENTRY row;
    row.Parse(testing_support::JsonOf(json));
    return row;
}

class KQCCBItemTest : public view_testing::DialogStage {
protected:
    // The item table's text is entered before the base set-up and loaded from its path after it.
    // The loader for the class "KQCCBItem" has to be registered before the first read, or the
    // reader could not make the root an item.
    void SetUp() override {
        m_mPackageEntries = {{"tables/item.json", kItemTable}};
        DialogStage::SetUp();
        engine::LoaderRegistry::shared().add("KQCCBItem", KQCCBItemLoader::loader());
        copyGameAsset(kFile);
        auto table = std::make_shared<KQItemTable>();
        table->Load("tables/item.json");
        m_pRuntime->runtime->itemTable = table;
        // The two pictures differ in size, 30 x 30 and 20 x 20, so an icon that took the size of
        // its texture could not pass both size checks.
        asset("item/erase_row.png", testing_support::PngHeader({.width = 30, .height = 30}));
        asset("ui/boost_item_boom.png", testing_support::PngHeader({.width = 20, .height = 20}));
    }

    // The fixture holds the item it returns, so the plain pointer stays good until the next read
    // replaces it. The result is null if the file's root is of another class.
    KQCCBItem* read(const std::string& file = kFile) {
        engine::SceneReader reader;
        auto* node = dynamic_cast<KQCCBItem*>(reader.readFile(file, nullptr, {320, 480}));
        m_pItem = engine::Rc<KQCCBItem>(node);
        return node;
    }
    // The groups shown, by name, in group order.
    static std::string shown(const KQCCBItem& item) {
        // Joined by single spaces, so one shown group gives its bare name and none gives an empty
        // string; a second group left visible by mistake would show up in the comparison.
        std::string names;
        for (std::size_t group = 0; group < std::size(kGroups); ++group) {
            if (item.GetGroup(kGroupTypes[group])->isVisible()) {
                names += (names.empty() ? "" : " ") + std::string(kGroups[group]);
            }
        }
        return names;
    }
    // Every count label's text, in group order.
    static std::string counts(const KQCCBItem& item) {
        // Labels are read whether or not their group is visible, so a count left in a hidden group
        // can be seen as well.
        std::string texts;
        for (std::size_t group = 0; group < std::size(kGroups); ++group) {
            texts += group > 0 ? " " : "";
            texts += item.GetCount(kGroupTypes[group])->getString();
        }
        return texts;
    }

    engine::Rc<KQCCBItem> m_pItem;
};

TEST_F(KQCCBItemTest, ReadItShowsNoGroupAndHasNoType) {
    KQCCBItem* item = read();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getType(), KQCCBItem::kNoType);
    EXPECT_EQ(shown(*item), "");
    // Without a type there is no count label, so callers have to expect null.
    EXPECT_EQ(item->GetCount(KQCCBItem::kNoType), nullptr);
    for (std::size_t group = 0; group < std::size(kGroups); ++group) {
        // Checks by node name that each type leads to the label meant for it, not merely to some
        // label.
        EXPECT_EQ(item->GetCount(kGroupTypes[group])->GetName(), kCounts[group]);
    }
    EXPECT_EQ(item->GetGroup(1), item->GetGroup(0)) << "items and boosters share a group";
}

struct KindCase {
    const char* kind;
    int type;
    const char* group;
    const char* counts;  // the count labels after setNumber(12): item fruit crystal moongrass life
};

class KQCCBItemKindTest : public KQCCBItemTest, public testing::WithParamInterface<KindCase> {};

// A kind changes the type and the visible group, and setNumber then writes to the label of that
// group alone. For "user_boost_item" the type is 1, the group is the shared "Item", and the counts
// read "12 0 0 0 0", the other labels keeping their 0.
TEST_P(KQCCBItemKindTest, EachKindShowsOnlyItsGroupAndCountsThere) {
    const KindCase& c = GetParam();
    KQCCBItem* item = read();
    item->setType("user_life");  // a group shown before, which the kind must hide again
    item->setType(c.kind);
    EXPECT_EQ(item->getType(), c.type);
    EXPECT_EQ(shown(*item), c.group);
    item->setNumber(12);
    EXPECT_EQ(counts(*item), c.counts);
}

// The kind serves as the name of each test, so it must be unique within this list.
INSTANTIATE_TEST_SUITE_P(Kinds, KQCCBItemKindTest,
                         testing::Values(KindCase{"user_item", 0, "Item", "12 0 0 0 0"},
                                         KindCase{"user_boost_item", 1, "Item", "12 0 0 0 0"},
                                         KindCase{"user_fruit", 2, "Fruit", "0 12 0 0 0"},
                                         KindCase{"user_crystal", 3, "Crystal", "0 0 12 0 0"},
                                         KindCase{"user_moongrass", 4, "Moongrass", "0 0 0 12 0"},
                                         KindCase{"user_life", 5, "Life", "0 0 0 0 12"}),
                         [](const auto& test) { return std::string(test.param.kind); });

// An unknown kind takes the item back to having no type instead of keeping the crystal shown
// before. The labels are not cleared, which is why the 3 written earlier still stands after the
// refused 12.
TEST_F(KQCCBItemTest, AnUnknownKindHidesEveryGroupAndItsCountIsOnlyLogged) {
    KQCCBItem* item = read();
    item->setType("user_crystal");
    item->setNumber(3);
    item->setType("golden_ticket");
    EXPECT_EQ(item->getType(), KQCCBItem::kNoType);
    EXPECT_EQ(shown(*item), "");

    // Begun only now, so that the single expected line is the one from setNumber and not one from
    // the earlier calls.
    LogCapture log;
    item->setNumber(12);
    EXPECT_EQ(counts(*item), "0 0 3 0 0");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, 2);
    // Only the start and the end of the message are compared; what stands between them may change
    // freely.
    EXPECT_TRUE(log.lines()[0].text.starts_with("setNumber:"));
    EXPECT_TRUE(log.lines()[0].text.ends_with(", KQCCBItem::setNumber: Incorrect Item Type."));
}

TEST_F(KQCCBItemTest, ItemsAndBoostersGetTheirPicturesOverTheIconsBox) {
    KQCCBItem* item = read();
    engine::Sprite* picture = item->GetItemTexture();
    // Taken before any reward is set, as the size that each later picture has to keep.
    const engine::Size box = picture->contentSize();

    const REWARD_TABLE_ENTRY row =
        Row(R"({"target": "user_item", "target_name": "line_eliminate", "target_count": 2})");
    // One call sets the type, the picture and the count from the row, and answers true.
    EXPECT_TRUE(item->setRewardEntry(&row));
    ASSERT_NE(picture->texture(), nullptr);
    EXPECT_TRUE(picture->texture()->key().ends_with("item/erase_row.png"));
    EXPECT_EQ(picture->contentSize(), box);
    EXPECT_EQ(item->GetCount(0)->getString(), "2");

    const REWARD_TABLE_ENTRY booster =
        Row(R"({"target": "user_boost_item", "target_name": "bomb_preparing", "target_count": 3})");
    // The same item is used again: the booster replaces the picture and, as both types share a
    // group, its 3 overwrites the 2 in the same label.
    EXPECT_TRUE(item->setRewardEntry(&booster));
    EXPECT_TRUE(picture->texture()->key().ends_with("ui/boost_item_boom.png"));
    EXPECT_EQ(picture->contentSize(), box);
    EXPECT_EQ(item->GetCount(1)->getString(), "3");
}

TEST_F(KQCCBItemTest, AFruitRowLeavesThePictureAndCountsFruit) {
    KQCCBItem* item = read();
    const REWARD_TABLE_ENTRY row =
        Row(R"({"target": "user_item", "target_name": "line_eliminate", "target_count": 2})");
    item->setRewardEntry(&row);
    // The picture of the item row is remembered, because a fruit row hides its group but must not
    // touch its texture.
    engine::Texture* before = item->GetItemTexture()->texture();

    const REWARD_TABLE_ENTRY fruit =
        Row(R"({"target": "user_fruit", "target_name": "line_eliminate", "target_count": 40})");
    EXPECT_TRUE(item->setRewardEntry(&fruit));
    EXPECT_EQ(item->GetItemTexture()->texture(), before);
    EXPECT_EQ(shown(*item), "Fruit");
    // The item label keeps the 2 of the earlier row in its hidden group, while 40 goes to the
    // fruit label.
    EXPECT_EQ(counts(*item), "2 40 0 0 0");
    // A null row is refused with false and leaves the shown group as it was.
    EXPECT_FALSE(item->setRewardEntry(nullptr));
    EXPECT_EQ(shown(*item), "Fruit");
}

// One edit to the text of the real file: the first occurrence of from is replaced by to, and name
// becomes the test's name.
struct BrokenFileCase {
    const char* name;
    const char* from;
    const char* to;
};

class KQCCBItemBrokenFileTest : public KQCCBItemTest,
                                public testing::WithParamInterface<BrokenFileCase> {};

// Breaks a copy of the demo file held in memory and stores it under another path, so the asset
// itself is untouched. Reading must already fail, before any reward is set on the item.
TEST_P(KQCCBItemBrokenFileTest, AFileWithoutEveryMemberIsFatalOnceRead) {
    std::ifstream file(KQ_DEMO_ASSET_ROOT "/RewardItem.ccbi");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find(GetParam().from);
    // Guards the replacement: if the file no longer held the text, replace() would throw for a
    // position past the end, and the case would test nothing.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);
    sceneFile("Broken.ccbi", text);
    EXPECT_FATAL(read("Broken.ccbi"), "Miss control!");
}

// The first two cases rename a count label and a group, so a member is missing by name. The third
// keeps the names but makes the first sprite a plain node, so a member of the wrong class counts
// as missing too.
INSTANTIATE_TEST_SUITE_P(
    Files, KQCCBItemBrokenFileTest,
    testing::Values(BrokenFileCase{"NoLifeCount", R"("name": "LifeNum")", R"("name": "LifeCount")"},
                    BrokenFileCase{"NoFruitGroup", R"("name": "Fruit")", R"("name": "Apple")"},
                    BrokenFileCase{"PictureNoSprite", R"({"class": "Sprite", "kind": "sprite")",
                                   R"({"class": "Node", "kind": "node")"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
