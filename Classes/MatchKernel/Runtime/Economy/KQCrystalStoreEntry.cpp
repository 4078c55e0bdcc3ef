/*
 * Reads and writes a crystal store row and works out its crystal counts and former prices. Parse
 * and GetCrystalCount share one rounding rule, so a row's stored count equals GetCrystalCount(0).
 */
#include "KQCrystalStoreEntry.h"

#include <cmath>
#include <cstdlib>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/KQTableRow.h"

namespace {

// ceil(float(base x percent) / 100) in single precision, as the store has always counted.
int32_t CrystalsOf(int32_t base, int32_t percent) {
    // The product is taken in 64 bits, as it can exceed int32. Base 55 at 115 percent is 6325,
    // then 63.25, and rounds up to 64.
    const float hundredths = static_cast<float>(static_cast<int64_t>(base) * percent) / 100.0f;
    return static_cast<int32_t>(std::ceil(static_cast<double>(hundredths)));
}

}  // namespace

Json::Value CRYSTAL_STORE_ENTRY::toJSON() const {
    Json::Value value(Json::objectValue);
    value["product_id"] = m_iId;
    value["crystal_num"] = m_iCrystalNum;
    value["price"] = m_strPrice;
    value["image"] = "";
    value["productIdentifier"] = m_strProductId;
    value["group_Id"] = m_iGroupId;
    value["base_crystal_num"] = m_iBaseCrystalNum;
    value["base_crystal_coefficient"] = m_iBaseCrystalCoefficient;
    value["platform"] = m_strPlatform;
    return value;
}

void CRYSTAL_STORE_ENTRY::Parse(const Json::Value& value) {
    m_iId = KQRowInt(value, "product_id");
    m_strPrice = KQRowString(value, "price");
    m_strProductId = KQRowString(value, "productIdentifier");
    m_iGroupId = KQRowInt(value, "group_Id");
    m_iBaseCrystalCoefficient = KQRowInt(value, "base_crystal_coefficient");
    m_iBaseCrystalNum = KQRowInt(value, "base_crystal_num");
    m_strPlatform = KQRowString(value, "platform");
    // Needs base and coefficient read first. The row's own "crystal_num" is not read, although
    // toJSON writes the computed one.
    m_iCrystalNum = CrystalsOf(m_iBaseCrystalNum, m_iBaseCrystalCoefficient);
}

int32_t CRYSTAL_STORE_ENTRY::GetCrystalCount(int32_t extraPercent) const {
    // The percents add up and do not compound: base 100, coefficient 150 and 20 extra give 170,
    // not 180.
    return CrystalsOf(m_iBaseCrystalNum, m_iBaseCrystalCoefficient + extraPercent);
}

std::string CRYSTAL_STORE_ENTRY::GetSpecialOfferDeprecatedPrice() const {
    return DeprecatedPrice(2);
}

std::string CRYSTAL_STORE_ENTRY::GetExclusiveOfferDeprecatedPrice() const {
    return DeprecatedPrice(5);
}

std::string CRYSTAL_STORE_ENTRY::DeprecatedPrice(int32_t times) const {
    // Skips the one-byte currency sign, at which strtof would stop and give 0. Empty text has no
    // character to skip, so it counts as 0.
    const float amount = m_strPrice.empty() ? 0.0f : std::strtof(m_strPrice.c_str() + 1, nullptr);
    // Rounds up before multiplying: "$4.50" times 2 is 5 x 2 - 0.01 = 9.99, where rounding
    // afterwards would give 8.99.
    const float former = std::ceil(amount) * static_cast<float>(times) - 0.01f;
    return FormatStr("$%.2f", former);
}
