#pragma once
// One booster slot of the level's item bar: the count (or a plus sign when none is left), a
// recovery ring and the normal or balloon-event look. Its scene file must hold the sprites
// "m_pPlusItem" and "m_pItemTimer" (fatal "Miss control!" once read); "m_pItemNumLabel",
// "m_pItemNumBack", "m_pBalloonItemNumLabel", "m_pNodeNormal", "m_pNodeBalloon",
// "m_pMenuItem" and "m_pBalloonMenuItem" may be absent and are skipped. Once read, the timer
// sprite is replaced in its parent by a reversed radial ring made from it. The item bar wires
// the menu items. Render thread only.
//
//   slot->InitAsUserItem(level->GetItem(KQITEM_ERASE_CELL));
//   slot->UpdateState();

#include <memory>
#include <string>

#include "Classes/View/Framework/KQCCBControl.h"

namespace engine {
class ImageMenuItem;
class ProgressNode;
class Sprite;
}  // namespace engine

class KQItem;
class KQLabel;

class KQCCBUserItem : public KQCCBControl {
public:
    static KQCCBUserItem* create();
    std::string className() const override { return "KQCCBUserItem"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    // Puts the recovery ring in the timer sprite's place and hides the plus sign.
    void onNodeLoaded(engine::Node* node, engine::Loader* loader) override;

    // Keeps the item and shows the look and controls it allows; without one, all hidden.
    void InitAsUserItem(std::shared_ptr<KQItem> item);
    // The count or the plus sign, and the ring at the share of the recovery left (0 % when
    // the item has no recovery time, at most 100 %).
    void UpdateState();

    engine::ProgressNode* GetTimer() const { return m_pTimer; }
    engine::Sprite* GetPlusItem() const { return m_pPlusItem; }
    KQLabel* GetItemNumLabel() const { return m_pItemNumLabel; }
    KQLabel* GetBalloonItemNumLabel() const { return m_pBalloonItemNumLabel; }
    engine::Node* GetItemNumBack() const { return m_pItemNumBack; }
    engine::Node* GetNodeNormal() const { return m_pNodeNormal; }
    engine::Node* GetNodeBalloon() const { return m_pNodeBalloon; }
    engine::ImageMenuItem* GetMenuItem() const { return m_pMenuItem; }
    engine::ImageMenuItem* GetBalloonMenuItem() const { return m_pBalloonMenuItem; }

protected:
    KQCCBUserItem() = default;

private:
    KQLabel* m_pItemNumLabel = nullptr;
    engine::Node* m_pItemNumBack = nullptr;
    KQLabel* m_pBalloonItemNumLabel = nullptr;
    engine::Node* m_pNodeNormal = nullptr;
    engine::Node* m_pNodeBalloon = nullptr;
    engine::ImageMenuItem* m_pMenuItem = nullptr;
    engine::ImageMenuItem* m_pBalloonMenuItem = nullptr;
    engine::Sprite* m_pPlusItem = nullptr;
    engine::Sprite* m_pItemTimer = nullptr;
    engine::ProgressNode* m_pTimer = nullptr;
    std::shared_ptr<KQItem> m_pItem;
};
