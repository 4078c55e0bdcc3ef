#pragma once
// The level's booster bar along the bottom of the level screen ("ItemLayer.ccbi"): five
// places "m_pItemNode1" ... "m_pItemNode5" holding the slots "m_pItem1" ... "m_pItem5", the
// separator "m_pSepPosNode", the highlight behind the selected slot "m_pSelectEffect" and the
// use effect "m_pUseEffect" (all fatal "miss control" when missing), and the optional settings
// menu "m_pSetupMenu" and five-moves node "m_pFiveMovesNode". A tap on a slot ("onItemClick",
// the slot's menu items, tagged 0 ... 4) selects its booster so that the next tap on the board
// uses it, uses one that needs no cell at once, or opens the purchase of one that is used up.
// It is never stacked: it acts while the presentation lets it and no dialog is open. Render
// thread only.
//
//   bar->CreateByLevel(level);
//   bar->UpdateState();                      // every frame
//   std::shared_ptr<KQItem> item = bar->GetSelectedItem();

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/math/Geometry.h"
#include "engine/scenes/LayerKindLoader.h"

class KQCCBUserItem;
class KQItem;
class KQLevelRuntime;

class KQItemLayer : public KQCCBDialog {
public:
    static constexpr int kSlotCount = 5;

    static KQItemLayer* create() { return initialised(new KQItemLayer()); }
    std::string className() const override { return "KQItemLayer"; }

    // Nothing selected, shut until the presentation opens it, keys on.
    bool init() override;
    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    // The mandatory members are checked and the slots' menu items wired to "onItemClick".
    void AfterCreate() override;

    // The level's boosters into the slots in order (more than five is fatal "Too many
    // item"); the effects hidden.
    void CreateByLevel(std::shared_ptr<KQLevelRuntime> level);
    // Each slot's count and recovery ring.
    void UpdateState();
    // The selected booster; null when none.
    std::shared_ptr<KQItem> GetSelectedItem() const;
    int GetSelectedSlot() const { return m_iSelected; }
    // A booster that needs a cell is selected (the presentation waits for the cell); any
    // other is used at once.
    void SelectItem(int slot);
    void DeSelectItem();
    void UseItem() { DeSelectItem(); }

    // Move hints: one of the enabled first three boosters jumps; the five-moves banner.
    void HintUseItem();
    void HintFiveMoves();
    void HintNotEnoughMoves() {}

    // A point of the bar into the board view's content layer through the screen, and back;
    // fatal "map layer is null!" without a board view.
    engine::Point ConvertToMapSpace(engine::Point point) const;
    engine::Point ConvertFromMapSpace(engine::Point point) const;

    void onItemClick(engine::Node* sender);
    void onAddItem(engine::Node* sender);
    void onSetup(engine::Node* sender);
    void onInfo(engine::Node* sender);
    // Leave the level / the settings, while the bar shows and no tutorial runs.
    void onBackKey() override;
    void onMenuKey() override;

    KQCCBUserItem* GetSlot(int slot) const { return m_aSlots[slot]; }
    engine::Node* GetSlotNode(int slot) const { return m_aSlotNodes[slot]; }
    engine::Node* GetSelectEffect() const { return m_pSelectEffect; }
    engine::Node* GetUseEffect() const { return m_pUseEffect; }
    engine::Node* GetFiveMovesNode() const { return m_pFiveMovesNode; }
    const std::vector<std::shared_ptr<KQItem>>& GetItems() const { return m_vecItems; }

protected:
    KQItemLayer();

    int m_iSelected = -1;
    std::vector<std::shared_ptr<KQItem>> m_vecItems;

private:
    // Whether a key may act: the bar shows, may operate and no tutorial runs.
    bool KeyMayAct();

    std::array<engine::Node*, kSlotCount> m_aSlotNodes{};
    std::array<KQCCBUserItem*, kSlotCount> m_aSlots{};
    engine::Node* m_pSepPosNode = nullptr;
    engine::Node* m_pSetupMenu = nullptr;
    engine::Node* m_pSelectEffect = nullptr;
    engine::Node* m_pUseEffect = nullptr;
    engine::Node* m_pFiveMovesNode = nullptr;
    std::shared_ptr<KQLevelRuntime> m_pLevel;
};
KQ_DECLARE_NODE_LOADER(KQItemLayer, engine::LayerKindLoader)
