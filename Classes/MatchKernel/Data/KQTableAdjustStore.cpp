/*
 * Holds one JSON value, copied in and out unchanged, so adjustments can be streamed.
 */
#include "KQTableAdjustStore.h"

KQTableAdjustStore::KQTableAdjustStore(const Json::Value& adjustments)
    : m_jsonAdjustments(adjustments) {}

Json::Value KQTableAdjustStore::toJSON() const {
    return m_jsonAdjustments;
}

void KQTableAdjustStore::Parse(const Json::Value& value) {
    m_jsonAdjustments = value;
}
