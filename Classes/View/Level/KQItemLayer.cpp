/*
 * Runs the item bar of a level: a click on a slot selects, uses or offers to buy the item there.
 * bindMember collects the nodes of the scene file, AfterCreate checks them and wires the clicks,
 * and only then can CreateByLevel fill the slots, since it uses most of those nodes unchecked.
 * Slot number, menu item tag and index into m_vecItems are the same number, which is how
 * onItemClick gets from the sender to the item. m_iSelected is -1 or the slot of an item waiting
 * for a target; SelectItem and DeSelectItem pass its changes on to KQAnimation.
 */
#include "KQItemLayer.h"

#include <cstdlib>
#include <string>

#include "Classes/MatchKernel/Economy/Stores/IPurchaseItem.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Items/KQItem.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/View/Dialogs/KQPurchaseLayer.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/Widgets/KQCCBUserItem.h"
#include "engine/widgets/ImageMenuItem.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr const char* kMissControl = "miss control";

std::shared_ptr<KQAnimation> Presentation() {
    const std::shared_ptr<KQViewManager> manager = KQViewManager::GetInstance();
    return manager ? manager->GetAnimation() : nullptr;
}

KQMapLayer* BoardView() {
    const std::shared_ptr<KQAnimation> animation = Presentation();
    return animation ? animation->m_pMapLayer : nullptr;
}

// "m_pItem3" -> 2; -1 for any other name of that stem.
int SlotOf(const std::string& name, const std::string& stem) {
    // The name must be just one character longer than the stem, so "m_pItemNode1" is not mistaken
    // for an "m_pItem" slot.
    if (name.size() != stem.size() + 1 || name.compare(0, stem.size(), stem) != 0) {
        return -1;
    }
    const int slot = name.back() - '1';
    return slot >= 0 && slot < KQItemLayer::kSlotCount ? slot : -1;
}

}  // namespace

KQItemLayer::KQItemLayer() {
    SetMenuSelector("onItemClick", &KQItemLayer::onItemClick);
    SetMenuSelector("onAddItem", &KQItemLayer::onAddItem);
    SetMenuSelector("onSetup", &KQItemLayer::onSetup);
    SetControlSelector("onInfo", &KQItemLayer::onInfo);
}

bool KQItemLayer::init() {
    if (!KQCCBDialog::init()) {
        return false;
    }
    m_iSelected = -1;
    SetCanOperate(false);
    setKeypadEnabled(true);
    return true;
}

bool KQItemLayer::bindMember(engine::Object* target, const std::string& name, engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (const int slot = SlotOf(name, "m_pItemNode"); slot >= 0) {
        m_aSlotNodes[slot] = node;
        return true;
    }
    if (const int slot = SlotOf(name, "m_pItem"); slot >= 0) {
        // A node of another type leaves null here, which AfterCreate rejects.
        m_aSlots[slot] = dynamic_cast<KQCCBUserItem*>(node);
        return true;
    }
    for (auto [member, field] :
         {std::pair{"m_pSepPosNode", &m_pSepPosNode}, std::pair{"m_pSetupMenu", &m_pSetupMenu},
          std::pair{"m_pSelectEffect", &m_pSelectEffect}, std::pair{"m_pUseEffect", &m_pUseEffect},
          std::pair{"m_pFiveMovesNode", &m_pFiveMovesNode}}) {
        if (name == member) {
            *field = node;
            return true;
        }
    }
    return false;
}

void KQItemLayer::AfterCreate() {
    for (engine::Node* node : m_aSlotNodes) {
        QOR_REQUIRE(node != nullptr, kMissControl);
    }
    for (KQCCBUserItem* slot : m_aSlots) {
        QOR_REQUIRE(slot != nullptr, kMissControl);
    }
    QOR_REQUIRE(m_pSepPosNode != nullptr, kMissControl);
    QOR_REQUIRE(m_pSelectEffect != nullptr, kMissControl);
    QOR_REQUIRE(m_pUseEffect != nullptr, kMissControl);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (engine::ImageMenuItem* item :
             {m_aSlots[slot]->GetMenuItem(), m_aSlots[slot]->GetBalloonMenuItem()}) {
            if (item) {
                // Both menu items of a slot carry its number, so a click on either leads
                // onItemClick to the same item.
                item->setTag(slot);
                item->setCallback([this](engine::Node* sender) { onItemClick(sender); });
            }
        }
    }
}

void KQItemLayer::CreateByLevel(std::shared_ptr<KQLevelRuntime> level) {
    m_pLevel = std::move(level);
    m_vecItems = m_pLevel ? m_pLevel->GetItems() : std::vector<std::shared_ptr<KQItem>>{};
    QOR_REQUIRE(m_vecItems.size() <= kSlotCount, "Too many item");
    m_iSelected = -1;
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        // Slots past the last item are initialised with null: with three items, slots 0 to 2 get
        // one each.
        m_aSlots[slot]->InitAsUserItem(slot < m_vecItems.size() ? m_vecItems[slot] : nullptr);
    }
    m_pSelectEffect->setVisible(false);
    m_pUseEffect->setVisible(false);
    if (m_pFiveMovesNode) {
        m_pFiveMovesNode->setVisible(false);
    }
}

void KQItemLayer::UpdateState() {
    for (KQCCBUserItem* slot : m_aSlots) {
        if (slot) {
            slot->UpdateState();
        }
    }
}

std::shared_ptr<KQItem> KQItemLayer::GetSelectedItem() const {
    if (m_iSelected < 0 || m_iSelected >= static_cast<int>(m_vecItems.size())) {
        return nullptr;
    }
    return m_vecItems[m_iSelected];
}

void KQItemLayer::onItemClick(engine::Node* sender) {
    if (!sender || !CanOperate(false)) {
        return;
    }
    OnButtonClick(sender);
    const int slot = sender->tag();
    // A slot without an item still has its tag, so a click there can carry a number past the end
    // of m_vecItems.
    if (slot < 0 || slot >= static_cast<int>(m_vecItems.size())) {
        return;
    }
    const std::shared_ptr<KQItem> item = m_vecItems[slot];
    if (item->GetCount() > 0) {
        // A second click on the selected item lets it go; a click on another one goes straight to
        // SelectItem, without DeSelectItem in between.
        if (slot == m_iSelected) {
            DeSelectItem();
        } else {
            SelectItem(slot);
        }
        return;
    }
    DeSelectItem();
    const std::shared_ptr<IPurchaseItem> purchase =
        IPurchaseItem::MakePurchaseUserItem(m_pLevel, item->GetType());
    GameBaseScene* scene = CurrentScene();
    if (!purchase || !scene) {
        return;
    }
    if (KQPurchaseLayer* dialog = KQPurchaseLayer::Create(purchase, parent())) {
        scene->pushDialog(dialog);
    }
}

void KQItemLayer::SelectItem(int slot) {
    const std::shared_ptr<KQItem> item = m_vecItems.at(slot);
    const std::shared_ptr<KQAnimation> animation = Presentation();
    // An item that needs no target is used at once by the click and does not become the selection.
    if (!item->IsNeedUseTarget()) {
        m_iSelected = -1;
        if (animation) {
            animation->UseItem(0, item);
        }
        return;
    }
    m_iSelected = slot;
    m_pSelectEffect->setVisible(true);
    // One effect node serves all slots, so it is taken from its previous parent before it is hung
    // under this slot; -1 places it behind children at 0 or above.
    m_pSelectEffect->removeFromParent(false);
    m_aSlotNodes[slot]->addChild(m_pSelectEffect, -1);
    if (animation) {
        animation->SelectItem(slot, item);
    }
}

void KQItemLayer::DeSelectItem() {
    if (m_iSelected == -1) {
        return;
    }
    if (const std::shared_ptr<KQAnimation> animation = Presentation()) {
        // m_iSelected is cleared only afterwards, so GetSelectedItem still gives the old item
        // while KQAnimation handles this call.
        animation->SelectItem(-1, nullptr);
    }
    m_pSelectEffect->setVisible(false);
    m_iSelected = -1;
}

void KQItemLayer::HintUseItem() {
    int enabled = 0;
    // Counts the unbroken run of enabled items from slot 0, three at most: enabled, disabled,
    // enabled gives 1, so just slot 0 can jump. The count is also the divisor of the random pick,
    // hence the test for zero.
    for (size_t slot = 0; slot < m_vecItems.size() && slot < 3; ++slot) {
        if (!m_vecItems[slot]->IsEnabled()) {
            break;
        }
        ++enabled;
    }
    if (enabled > 0) {
        PlayCCBAnimation(m_aSlots[lrand48() % enabled], "Jump", 0);
    }
}

void KQItemLayer::HintFiveMoves() {
    KQCCBAnimNode* banner = KQCCBAnimNode::CreateWithCache("gfx/5movesleft", true);
    if (banner && parent()) {
        // The cast cuts toward zero, so a z order of 5 gives 4, one below this layer, while 0
        // stays 0.
        parent()->addChild(banner, static_cast<int>(static_cast<float>(zOrder()) - 0.1f));
    }
}

engine::Point KQItemLayer::ConvertToMapSpace(engine::Point point) const {
    KQMapLayer* map = BoardView();
    QOR_REQUIRE(map != nullptr, "map layer is null!");
    // World space is the step between the two nodes' own spaces; ConvertFromMapSpace goes the same
    // way back.
    return map->GetBoardNode()->toLocal(toWorld(point));
}

engine::Point KQItemLayer::ConvertFromMapSpace(engine::Point point) const {
    KQMapLayer* map = BoardView();
    QOR_REQUIRE(map != nullptr, "map layer is null!");
    return toLocal(map->GetBoardNode()->toWorld(point));
}

void KQItemLayer::onSetup(engine::Node* sender) {
    // onMenuKey passes a null sender, so it must not be dereferenced here.
    if (!CanOperate(false)) {
        return;
    }
    DeSelectItem();
    OnButtonClick(sender);
    if (GameBaseScene* scene = CurrentScene()) {
        scene->pushDialog("SettingLayer.ccbi", parent());
    }
}

void KQItemLayer::onInfo(engine::Node*) {
    GameBaseScene* scene = CurrentScene();
    if (!scene) {
        return;
    }
    if (KQCCBDialog* help = scene->loadFromFile("Item_help.ccbi", parent())) {
        scene->pushDialog(help);
    }
}

void KQItemLayer::onAddItem(engine::Node* sender) {
    if (CanOperate(false)) {
        OnButtonClick(sender);
    }
}

bool KQItemLayer::KeyMayAct() {
    if (!isVisible() || !CanOperate(false)) {
        return false;
    }
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQIntroManager> intro = runtime ? runtime->GetIntroManager() : nullptr;
    // Keys do not go through the overlay's touch handling, so a tutorial on screen has to be asked
    // about here. Without a runtime or a tutorial manager there is none to wait for, and the key
    // may act.
    return !intro || !intro->IsIntroShowed();
}

void KQItemLayer::onBackKey() {
    if (!KeyMayAct()) {
        return;
    }
    DeSelectItem();
    // TryExitLevel is called on KQViewManagerImpl, hence the cast; with no manager, or one of
    // another kind, the key only drops the selection.
    if (const auto manager =
            std::dynamic_pointer_cast<KQViewManagerImpl>(KQViewManager::GetInstance())) {
        manager->TryExitLevel();
    }
}

void KQItemLayer::onMenuKey() {
    if (KeyMayAct()) {
        onSetup(nullptr);
    }
}
