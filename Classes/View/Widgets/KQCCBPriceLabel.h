#pragma once
// A price tag: one of four currency nodes ("m_pCrystalPriceNode", "m_pCashPriceNode",
// "m_pMoongrassPriceNode", "m_pFruitPriceNode"), each with its amount label
// ("m_pCrystalPriceLabel", ...), shows the price. Every member is required. The type must be
// set before the price; a type of 0 is fatal. Render thread only.
//
//   price->SetPriceAndTypeByMerhcandise(table->GetMerchandiseByName("buy_5_moves"));

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBAnimNode.h"

class KQLabel;
struct MERCHANDISE_TABLE_ENTRY;

class KQCCBPriceLabel : public KQCCBAnimNode {
public:
    enum PriceType : int32_t {
        kPriceNone = 0,
        kPriceCrystal = 1,
        kPriceCash = 2,
        kPriceMoongrass = 3,
        kPriceFruit = 4,
    };

    static KQCCBPriceLabel* create();
    std::string className() const override { return "KQCCBPriceLabel"; }

    // Keeps the nodes and (wrapped) labels of the four currencies.
    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;

    // 1..4; 0 is fatal.
    void setPriceType(int32_t type);
    // Shows only the current type's node, with the price in its label; fatal without a type.
    void setPrice(int32_t price);
    int32_t getPrice() const { return m_iPrice; }
    int32_t getPriceType() const { return m_ePriceType; }
    // Cash when a crystal row has a cash price the player cannot pay in crystals; else the
    // row's currency and scripted price. False for no row or no merchandise logic.
    bool SetPriceAndTypeByMerhcandise(const MERCHANDISE_TABLE_ENTRY* row);

    // The node and label of a type 1..4; null otherwise.
    engine::Node* GetPriceNode(int32_t type) const;
    KQLabel* GetPriceLabel(int32_t type) const;

private:
    static constexpr std::size_t kTypeCount = 4;

    KQCCBPriceLabel() = default;

    std::array<engine::Node*, kTypeCount> m_apNodes{};
    std::array<KQLabel*, kTypeCount> m_apLabels{};
    int32_t m_ePriceType = kPriceNone;
    int32_t m_iPrice = 0;
};
