/*
 * Turns one purchase into a JSON object and back; toJSON and Parse must agree on the member names,
 * or a stored purchase would read back with empty texts.
 */
#include "KQPurchaseRecordEntry.h"

#include <utility>

#include "Classes/Base/KQTableRow.h"
PUR_RECORD::PUR_RECORD(std::string orderId, std::string productId)
    : m_strOrderId(std::move(orderId)), m_strProductId(std::move(productId)) {}

Json::Value PUR_RECORD::toJSON() const {
    Json::Value value(Json::objectValue);
    value["OrderID"] = m_strOrderId;
    value["ProductID"] = m_strProductId;
    return value;
}

void PUR_RECORD::Parse(const Json::Value& value) {
    m_strOrderId = KQRowString(value, "OrderID");
    m_strProductId = KQRowString(value, "ProductID");
}
