#pragma once
// Identifiers of carrier billing as the tables keep them: with a two-character prefix. A value
// of fewer than three characters reads as the empty text, a longer one as the text from its
// third character on; an identifier is written back as "MM" and itself, the empty text as
// itself.
//
// The carrier rows of both tables (crystal store and merchandise) add the same members to
// their plain row, described once here: the general pay code and one per carrier channel,
// under the prefix rule, and the price in cash.
//
//   constexpr KQCarrierRowForm<Row> kForm{{&Row::m_strPayCode, ...}, &Row::m_iCashPrice};
//   kForm.Read(json, row);

#include <json/value.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/Base/KQTableRow.h"

// The member of the row under the prefix rule; a missing or non-text member reads as empty.
std::string KQReadCarrierPayCode(const Json::Value& row, const char* key);
std::string KQWriteCarrierPayCode(const std::string& payCode);

// The pay code keys, general first, then China Mobile MM, China Mobile game base, China
// Telecom and China Unicom.
inline constexpr std::array<const char*, 5> kCarrierPayCodeKeys = {
    "productIdentifier", "mm_productIdentifier", "he_productIdentifier",
    "telecom_productIdentifier", "unicom_productIdentifier"};

// The carrier members of a row type: its pay code members in the order of the keys, and its
// cash price ("cash_price", an integer by the table rows' conversion).
template <typename Row>
struct KQCarrierRowForm {
    std::array<std::string Row::*, kCarrierPayCodeKeys.size()> payCodes;
    int32_t Row::*cashPrice;

    void Read(const Json::Value& value, Row& row) const {
        for (std::size_t i = 0; i < payCodes.size(); ++i) {
            row.*payCodes[i] = KQReadCarrierPayCode(value, kCarrierPayCodeKeys[i]);
        }
        row.*cashPrice = KQRowInt(value, "cash_price");
    }
    void Write(const Row& row, Json::Value& value) const {
        for (std::size_t i = 0; i < payCodes.size(); ++i) {
            value[kCarrierPayCodeKeys[i]] = KQWriteCarrierPayCode(row.*payCodes[i]);
        }
        value["cash_price"] = row.*cashPrice;
    }
};
