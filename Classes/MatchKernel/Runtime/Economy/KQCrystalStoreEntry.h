#pragma once
// A row of the crystal store ("tables/crystal_store.json"): a store product of one platform
// and store group, the crystals it gives and its price text. The crystals are worked out when
// the row is parsed: ceil(base x coefficient / 100), so a coefficient of 150 is a 50 % bonus.
//
//   CRYSTAL_STORE_ENTRY entry;
//   entry.Parse(row);
//   int32_t crystals = entry.GetCrystalCount(holidayPercent);

#include <cstdint>
#include <string>
#include <utility>

#include "libQorSDK/core/internal/IJsonSerializable.h"

struct CRYSTAL_STORE_ENTRY : public IJsonSerializable {
    // "product_id", the table's key.
    int32_t m_iId = 0;
    int32_t m_iCrystalNum = 0;
    int32_t m_iBaseCrystalNum = 0;
    // Percent applied to the base; 100 is no bonus.
    int32_t m_iBaseCrystalCoefficient = 0;
    // A currency sign and a decimal number ("$0.99").
    std::string m_strPrice;
    // The platform store's product identifier (SKU).
    std::string m_strProductId;
    int32_t m_iGroupId = 0;
    std::string m_strPlatform;

    CRYSTAL_STORE_ENTRY() = default;
    explicit CRYSTAL_STORE_ENTRY(std::string productId) : m_strProductId(std::move(productId)) {}

    Json::Value toJSON() const override;
    // Missing members read as 0 or empty; the crystals are worked out afterwards.
    void Parse(const Json::Value& value) override;

    // The crystals with extra percent added to the coefficient.
    int32_t GetCrystalCount(int32_t extraPercent) const;
    int32_t GetSpecialOfferCrystalNumber() const { return m_iCrystalNum * 2; }
    int32_t GetExclusiveOfferCrystalNumber() const { return m_iCrystalNum * 5; }
    const std::string& GetSpecialOfferPrice() const { return m_strPrice; }
    const std::string& GetExclusiveOfferPrice() const { return m_strPrice; }
    // The former price shown struck through: the price rounded up to whole units, times 2
    // (special) or 5 (exclusive), less one cent ("$1.99" gives "$3.99" and "$9.99").
    std::string GetSpecialOfferDeprecatedPrice() const;
    std::string GetExclusiveOfferDeprecatedPrice() const;

private:
    std::string DeprecatedPrice(int32_t times) const;
};
