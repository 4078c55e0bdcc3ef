#pragma once
// One granted store purchase of the purchase record: {"OrderID", "ProductID"}.

#include <string>

#include "libQorSDK/core/internal/IJsonSerializable.h"

struct PUR_RECORD : public IJsonSerializable {
    // The store's transaction id.
    std::string m_strOrderId;
    // The store's product identifier.
    std::string m_strProductId;

    PUR_RECORD() = default;
    PUR_RECORD(std::string orderId, std::string productId);

    Json::Value toJSON() const override;
    // Members that are not texts read as empty (logged).
    void Parse(const Json::Value& value) override;
};
