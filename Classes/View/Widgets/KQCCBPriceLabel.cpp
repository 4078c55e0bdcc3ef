/*
 * Shows a price in one of four currencies. bindMember collects the nodes and labels, setPriceType
 * only records the currency, and setPrice does the visible work, so a type set alone changes
 * nothing on screen. SetPriceAndTypeByMerhcandise runs both in that order for a merchandise row,
 * first asking the merchandise logic, for crystal rows with a cash price, whether the player can
 * afford it.
 */
#include "KQCCBPriceLabel.h"

#include <algorithm>

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/View/Framework/KQLabel.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// By type 1..4: the member names of its node and label.
struct PriceMembers {
    const char* node;
    const char* label;
};
// Row n holds type n + 1, so kPriceMoongrass (3) is row 2; the getters subtract 1 to match.
constexpr PriceMembers kMembers[] = {
    {"m_pCrystalPriceNode", "m_pCrystalPriceLabel"},
    {"m_pCashPriceNode", "m_pCashPriceLabel"},
    {"m_pMoongrassPriceNode", "m_pMoongrassPriceLabel"},
    {"m_pFruitPriceNode", "m_pFruitPriceLabel"},
};

}  // namespace

KQCCBPriceLabel* KQCCBPriceLabel::create() {
    return initialised(new KQCCBPriceLabel());
}

bool KQCCBPriceLabel::bindMember(engine::Object* target, const std::string& name,
                                 engine::Node* node) {
    KQCCBAnimNode::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    for (std::size_t type = 0; type < kTypeCount; ++type) {
        if (name == kMembers[type].node) {
            m_apNodes[type] = node;
            return true;
        }
        if (name == kMembers[type].label) {
            m_apLabels[type] = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    return false;
}

void KQCCBPriceLabel::setPriceType(int32_t type) {
    QOR_REQUIRE(type != kPriceNone, "We should set a meanful price type.");
    m_ePriceType = type;
}

void KQCCBPriceLabel::setPrice(int32_t price) {
    m_iPrice = price;
    QOR_REQUIRE(m_ePriceType != kPriceNone, "We should set the price type firstly.");
    const auto bound = [](const auto* member) { return member != nullptr; };
    // Members are checked here rather than on loading, so a missing one is fatal only when a price
    // is set.
    QOR_REQUIRE(std::all_of(m_apNodes.begin(), m_apNodes.end(), bound) &&
                    std::all_of(m_apLabels.begin(), m_apLabels.end(), bound),
                "Miss control!");
    // Hiding all four first clears the node of an earlier currency when the type has changed.
    for (engine::Node* node : m_apNodes) {
        node->setVisible(false);
    }
    GetPriceNode(m_ePriceType)->setVisible(true);
    GetPriceLabel(m_ePriceType)->setString(std::to_string(price));
}

bool KQCCBPriceLabel::SetPriceAndTypeByMerhcandise(const MERCHANDISE_TABLE_ENTRY* row) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQMerchandiseLogic> logic =
        runtime ? runtime->GetMerchandiseLogic() : nullptr;
    if (!row || !logic) {
        return false;
    }
    if (row->m_strPriceType == "crystal") {
        const int32_t cash = row->GetCashPrice();
        // A cash price of 0 means there is no cash alternative. With a cash price of 6, a player
        // who cannot afford the row sees 6 in cash; one who can sees the crystal price.
        if (cash != 0 && !logic->CanAffordMerchandise(*row)) {
            setPriceType(kPriceCash);
            setPrice(cash);
            return true;
        }
        setPriceType(kPriceCrystal);
    } else if (row->m_strPriceType == "fruit") {
        setPriceType(kPriceFruit);
    } else {
        // Any other currency ends in the fatal check of setPriceType.
        setPriceType(kPriceNone);
    }
    setPrice(row->GetPrice());
    return true;
}

engine::Node* KQCCBPriceLabel::GetPriceNode(int32_t type) const {
    return type >= kPriceCrystal && type <= kPriceFruit ? m_apNodes[type - 1] : nullptr;
}

KQLabel* KQCCBPriceLabel::GetPriceLabel(int32_t type) const {
    return type >= kPriceCrystal && type <= kPriceFruit ? m_apLabels[type - 1] : nullptr;
}
