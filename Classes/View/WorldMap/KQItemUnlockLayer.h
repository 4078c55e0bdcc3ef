#pragma once
// A booster that has just become available ("ItemUnlockLayer.ccbi"): its name
// ("m_pTitleLabel"), description ("m_pDescLabel") and picture ("m_pLeftSprite") from the item
// table; all three are required ("Miss control!"). A tutorial step that presents an item
// creates and pushes it; closing it is the tap the tutorial waits for. Continue
// ("onContinue") acts behind the dialog gate; close ("onClose") and the back key act whenever
// the dialog is on top, even while it opens. A closed dialog leaves the scene's cache. Render
// thread only.
//
//   if (KQItemUnlockLayer* dialog = KQItemUnlockLayer::Create(KQITEM_HAMMER))
//       KQCCBDialog::CurrentScene()->pushDialog(dialog);

#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;
namespace engine {
class Sprite;
}

class KQItemUnlockLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "ItemUnlockLayer.ccbi";

    static KQItemUnlockLayer* create();
    std::string className() const override { return "KQItemUnlockLayer"; }

    // The file loaded on the current scene and filled for the item type; null (logged) while
    // no scene runs. The caller pushes it.
    static KQItemUnlockLayer* Create(int32_t itemType);
    // Fills the three members from the item's row; without a row nothing changes, without
    // its picture the sprite keeps its own.
    void UpdateUI();

    void onContinue(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onBackKey() override;

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;

    int32_t GetItemType() const { return m_iItemType; }
    KQLabel* GetTitleLabel() const { return m_pTitleLabel; }
    KQLabel* GetDescLabel() const { return m_pDescLabel; }
    engine::Sprite* GetLeftSprite() const { return m_pLeftSprite; }

protected:
    KQItemUnlockLayer();

private:
    // The tutorial hears of the tap, then "Disappear" and the pop.
    void closeForTutorial();

    KQLabel* m_pTitleLabel = nullptr;
    KQLabel* m_pDescLabel = nullptr;
    engine::Sprite* m_pLeftSprite = nullptr;
    int32_t m_iItemType = 0;
};

KQ_DECLARE_NODE_LOADER(KQItemUnlockLayer, engine::LayerKindLoader)
