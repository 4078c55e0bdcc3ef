/*
 * Shows one reward as an icon with a count. Loading hands the scene file's nodes to bindMember one
 * at a time, then onNodeLoaded checks that all arrived and hides the groups. After that setType
 * picks a type, which setItemTexture and setNumber read to decide what they write to, so the type
 * has to come first. Two tables drive it: reward kind to type and group, and group to member
 * names.
 */
#include "KQCCBItem.h"

#include <algorithm>
#include <iterator>

#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// These two are row numbers of kTypes, so reordering its first rows would break the picture choice
// in setItemTexture.
constexpr int32_t kItemType = 0;
constexpr int32_t kBoostItemType = 1;
constexpr const char* kItemTexture = "ItemTexture";

// By type: the reward kind and the group it shows.
struct TypeKind {
    const char* kind;
    std::size_t group;
};
// The row number is the type. kNoType (6) must stay equal to the row count, or GroupOf would find
// a group for it.
constexpr TypeKind kTypes[] = {
    {"user_item", 0},    {"user_boost_item", 0}, {"user_fruit", 1},
    {"user_crystal", 2}, {"user_moongrass", 3},  {"user_life", 4},
};

// By group: the member names of its node and of its count label.
struct GroupMembers {
    const char* node;
    const char* count;
};
constexpr GroupMembers kGroups[] = {
    {"Item", "ItemNum"},           {"Fruit", "FruitNum"}, {"Crystal", "CrystalNum"},
    {"Moongrass", "MoongrassNum"}, {"Life", "LifeNum"},
};

}  // namespace

KQCCBItem* KQCCBItem::create() {
    return initialised(new KQCCBItem());
}

bool KQCCBItem::bindMember(engine::Object* target, const std::string& name, engine::Node* node) {
    KQCCBAnimNode::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == kItemTexture) {
        // A node that is not a sprite is kept as null, which onNodeLoaded then reports as missing.
        m_pItemTexture = dynamic_cast<engine::Sprite*>(node);
        return true;
    }
    for (std::size_t group = 0; group < kGroupCount; ++group) {
        if (name == kGroups[group].node) {
            m_apGroups[group] = node;
            return true;
        }
        if (name == kGroups[group].count) {
            m_apCounts[group] = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    return false;
}

void KQCCBItem::onNodeLoaded(engine::Node*, engine::Loader*) {
    const auto bound = [](const auto* member) { return member != nullptr; };
    // Later code uses the groups and the picture without null checks, relying on this.
    QOR_REQUIRE(m_pItemTexture && std::all_of(m_apGroups.begin(), m_apGroups.end(), bound) &&
                    std::all_of(m_apCounts.begin(), m_apCounts.end(), bound),
                "Miss control!");
    for (engine::Node* group : m_apGroups) {
        group->setVisible(false);
    }
}

void KQCCBItem::setType(const std::string& kind) {
    const auto found = std::find_if(std::begin(kTypes), std::end(kTypes),
                                    [&kind](const TypeKind& type) { return kind == type.kind; });
    // "user_crystal" is row 3, so the type is 3 and group 2 shows. An unknown kind gives type 6
    // and group 5, which matches no index below, so every group is hidden.
    m_iItemType =
        found != std::end(kTypes) ? static_cast<int32_t>(found - std::begin(kTypes)) : kNoType;
    const std::size_t shown = GroupOf(m_iItemType);
    for (std::size_t group = 0; group < kGroupCount; ++group) {
        m_apGroups[group]->setVisible(group == shown);
    }
}

void KQCCBItem::setItemTexture(const std::string& targetName) {
    if (m_iItemType != kItemType && m_iItemType != kBoostItemType) {
        return;
    }
    const int32_t type = REWARD_TABLE_ENTRY::GetTargetTypeByTargetName(targetName);
    SetSpriteTexture(m_pItemTexture,
                     m_iItemType == kBoostItemType ? GetBoostItemImage(type) : GetItemImage(type));
}

void KQCCBItem::setNumber(int32_t count) {
    KQLabel* label = GetCount(m_iItemType);
    if (!label) {
        QorLog(2, "%s:%d, %s", "setNumber", __LINE__, "KQCCBItem::setNumber: Incorrect Item Type.");
        return;
    }
    label->setString(std::to_string(count));
}

bool KQCCBItem::setRewardEntry(const REWARD_TABLE_ENTRY* entry) {
    if (!entry) {
        return false;
    }
    // The type goes first, since both following calls branch on it.
    setType(entry->m_strTarget);
    setItemTexture(entry->m_strTargetName);
    setNumber(entry->m_iTargetCount);
    return true;
}

engine::Node* KQCCBItem::GetGroup(int32_t type) const {
    const std::size_t group = GroupOf(type);
    return group < kGroupCount ? m_apGroups[group] : nullptr;
}

KQLabel* KQCCBItem::GetCount(int32_t type) const {
    const std::size_t group = GroupOf(type);
    return group < kGroupCount ? m_apCounts[group] : nullptr;
}

std::size_t KQCCBItem::GroupOf(int32_t type) {
    return type >= 0 && type < static_cast<int32_t>(std::size(kTypes)) ? kTypes[type].group
                                                                       : kGroupCount;
}
