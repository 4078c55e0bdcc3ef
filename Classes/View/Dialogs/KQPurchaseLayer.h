#pragma once
// The confirmation of one in-game purchase (IPurchaseItem: a booster before a level, an item
// of the level's bar, a life, a balloon-event item) for crystals or fruit, from the file the
// item names ("PurchaseLayer.ccbi"; the balloon items' "PurchaseBalloonLayer.ccbi", whose
// class KQPurchaseBalloonLayer changes nothing). It shows the item's title, price, effect,
// picture and, for items that come back over time, the wait for the next free one while it is
// on top. Buy ("onBuy") lets the item buy itself and closes; when the player cannot pay, the
// store of the item's currency opens above it. Close ("onClose", a menu item) and the back key
// close it. Members: the labels "m_pTitleLabel", "m_pMoneyLabel", "m_pDescLabel", the sprites
// "m_pMidSprite" and "m_pLeftSprite", the nodes "m_pRightSprite", "m_pCrystalSprite" and
// "m_pFruitSprite" (all required: "Miss control!"), the optional labels "m_pTimeLeftLabel"
// and "m_pTimerLabel" and counters "m_pUserCrystal" and "m_pUserFruit". Render thread only.
//
//   KQPurchaseLayer* dialog = KQPurchaseLayer::Create(item, parent);
//   scene->pushDialog(dialog);

#include <memory>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

namespace engine {
class Sprite;
}

class IPurchaseItem;
class KQLabel;

class KQPurchaseLayer : public KQCCBDialog {
public:
    static KQPurchaseLayer* create();
    std::string className() const override { return "KQPurchaseLayer"; }

    // Loads (does not push) the item's file under the parent in the current scene and shows
    // the item; null, logged, while no scene runs. A file of another class is fatal.
    static KQPurchaseLayer* Create(std::shared_ptr<IPurchaseItem> item, engine::Node* parent);
    // Keeps the item for the dialog's life and shows it; true.
    bool InitWithPurchaseItem(std::shared_ptr<IPurchaseItem> item);
    const std::shared_ptr<IPurchaseItem>& GetPurchaseItem() const { return m_pPurchaseItem; }

    void onBuy(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onBackKey() override;

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;

    KQLabel* GetTitleLabel() const { return m_pTitleLabel; }
    KQLabel* GetMoneyLabel() const { return m_pMoneyLabel; }
    KQLabel* GetDescLabel() const { return m_pDescLabel; }
    KQLabel* GetTimerLabel() const { return m_pTimerLabel; }
    engine::Sprite* GetMidSprite() const { return m_pMidSprite; }
    engine::Sprite* GetLeftSprite() const { return m_pLeftSprite; }
    engine::Node* GetRightSprite() const { return m_pRightSprite; }
    engine::Node* GetCrystalSprite() const { return m_pCrystalSprite; }
    engine::Node* GetFruitSprite() const { return m_pFruitSprite; }

protected:
    KQPurchaseLayer();

private:
    void UpdateUI();
    void Update(float seconds);

    std::shared_ptr<IPurchaseItem> m_pPurchaseItem;
    KQLabel* m_pTitleLabel = nullptr;
    KQLabel* m_pMoneyLabel = nullptr;
    KQLabel* m_pDescLabel = nullptr;
    engine::Sprite* m_pMidSprite = nullptr;
    engine::Sprite* m_pLeftSprite = nullptr;
    engine::Node* m_pRightSprite = nullptr;
    engine::Node* m_pCrystalSprite = nullptr;
    engine::Node* m_pFruitSprite = nullptr;
    KQLabel* m_pTimeLeftLabel = nullptr;
    KQLabel* m_pTimerLabel = nullptr;
    engine::Node* m_pUserCrystal = nullptr;
    engine::Node* m_pUserFruit = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQPurchaseLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQPurchaseBalloonLayer, KQPurchaseLayer, engine::LayerKindLoader)
