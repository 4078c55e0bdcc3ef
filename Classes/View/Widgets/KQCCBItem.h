#pragma once
// The icon with a count of one reward or item in reward dialogs. Its scene file holds five
// groups, each a node with its count label: "Item" ("ItemNum", with the picture
// "ItemTexture"), "Fruit" ("FruitNum"), "Crystal" ("CrystalNum"), "Moongrass"
// ("MoongrassNum") and "Life" ("LifeNum"); a file lacking one of these members is fatal
// ("Miss control!") once read. The type is the reward kind, and only its group shows:
//
//   type  kind               group           type  kind               group
//   0     "user_item"        Item            3     "user_crystal"     Crystal
//   1     "user_boost_item"  Item            4     "user_moongrass"   Moongrass
//   2     "user_fruit"       Fruit           5     "user_life"        Life
//   6     any other kind: no group (kNoType, the type after construction)
//
//   item->setRewardEntry(table->GetRewardById(551));
//
// Render thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "engine/scenes/LoadedListener.h"

namespace engine {
class Sprite;
}

class KQLabel;
struct REWARD_TABLE_ENTRY;

class KQCCBItem : public KQCCBAnimNode, public engine::LoadedListener {
public:
    static constexpr int32_t kNoType = 6;

    static KQCCBItem* create();
    std::string className() const override { return "KQCCBItem"; }

    // Keeps the members of the table above (labels wrapped) when the item itself is the
    // target.
    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    // Every member must be there; then all groups are hidden.
    void onNodeLoaded(engine::Node* node, engine::Loader* loader) override;

    // The type of the reward kind, showing exactly its group.
    void setType(const std::string& kind);
    // For types 0 and 1 the picture of the item or booster the target name stands for goes
    // on "ItemTexture"; other types leave it.
    void setItemTexture(const std::string& targetName);
    // The count into the label of the type; logged, and nothing written, without a type.
    void setNumber(int32_t count);
    // Type, picture and count of the row; false for no row.
    bool setRewardEntry(const REWARD_TABLE_ENTRY* entry);

    int32_t getType() const { return m_iItemType; }
    // The group node and count label of a type 0..5; null for kNoType.
    engine::Node* GetGroup(int32_t type) const;
    KQLabel* GetCount(int32_t type) const;
    engine::Sprite* GetItemTexture() const { return m_pItemTexture; }

private:
    static constexpr std::size_t kGroupCount = 5;

    KQCCBItem() = default;

    // The group a type shows, kGroupCount for kNoType.
    static std::size_t GroupOf(int32_t type);

    std::array<engine::Node*, kGroupCount> m_apGroups{};
    std::array<KQLabel*, kGroupCount> m_apCounts{};
    engine::Sprite* m_pItemTexture = nullptr;
    int32_t m_iItemType = kNoType;
};
