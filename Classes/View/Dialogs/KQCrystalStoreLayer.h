#pragma once
// The crystal store ("CrystalStoreLayerFirst.ccbi" for a player who never paid,
// "CrystalStoreLayer.ccbi" after a purchase, "HolidayStoreLayer.ccbi" during a holiday sale;
// the view manager picks the file): the six offers of the player's store group with their
// crystals, prices and bonus percentages, the third preselected. Buy ("onBuyCrystal") starts
// the store purchase of the selected offer and leaves the store open: the crystals come with
// the purchase's completion, never from here. Close ("onClose", a menu item) and the back key
// close it; what follows depends on where it was opened from. Besides the rows
// (KQStoreRowsLayer), optional members: "m_pDiscount1".."m_pDiscount6", the holiday picture
// "m_pBgImage" and count-down "m_pCountDown", the hint "m_pBuyTips" (hidden), the touch
// blocker "m_pDumbBtn" and the buy button "m_pBuyBtn". Fewer than six offers are fatal.
// Render thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/Dialogs/KQStoreRowsLayer.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

namespace engine {
class Sprite;
}

struct CRYSTAL_STORE_ENTRY;

class KQCrystalStoreLayer : public KQStoreRowsLayer {
public:
    // Where the store was opened from.
    enum FromWhere : int32_t {
        // An in-level purchase priced in crystals the player could not pay.
        FROM_CAN_NOT_AFFORD_CRYSTAL = 0,
        FROM_ANY_OTHER = 1,
    };
    static constexpr int32_t kPreselectedOffer = 2;

    static KQCrystalStoreLayer* create();
    std::string className() const override { return "KQCrystalStoreLayer"; }

    virtual void SetFromWhere(int32_t fromWhere) { m_iFromWhere = fromWhere; }
    int32_t GetFromWhere() const { return m_iFromWhere; }
    static int32_t getCrystalStoreEntryCount() { return kRowCount; }

    void onBuyCrystal(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onBackKey() override;

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;

    KQLabel* GetDiscountLabel(std::size_t index) const { return m_apDiscount.at(index); }
    KQLabel* GetCountDownLabel() const { return m_pCountDown; }

protected:
    KQCrystalStoreLayer();

private:
    void onUpdate(float seconds);

    std::array<KQLabel*, kRowCount> m_apDiscount{};
    engine::Sprite* m_pBgImage = nullptr;
    KQLabel* m_pCountDown = nullptr;
    engine::Node* m_pBuyTips = nullptr;
    engine::Button* m_pDumbBtn = nullptr;
    engine::Button* m_pBuyBtn = nullptr;
    // The offers shown, the table's.
    std::vector<const CRYSTAL_STORE_ENTRY*> m_vEntries;
    int32_t m_iFromWhere = FROM_ANY_OTHER;
};

KQ_DECLARE_NODE_LOADER(KQCrystalStoreLayer, engine::LayerKindLoader)
