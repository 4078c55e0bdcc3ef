#pragma once
// Carries a list of table adjustments to and from the store: one JSON value, as it is.

#include <json/value.h>

#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQTableAdjustStore : public IJsonSerializable {
public:
    KQTableAdjustStore() = default;
    explicit KQTableAdjustStore(const Json::Value& adjustments);

    // A copy of the held value; Parse replaces it.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

private:
    Json::Value m_jsonAdjustments;
};
