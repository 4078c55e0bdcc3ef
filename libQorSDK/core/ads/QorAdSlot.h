#pragma once
// One ad slot of the dynamic configuration: channel name -> weight (>= 0). JSON form:
// {"channel_admob": 3, "channel_applovin": 1}. An entry whose weight is not a whole number
// >= 0 fails to init: it is logged ("Failed to init channel: %s of weight %d") and left out.

#include <json/value.h>

#include <cstdint>
#include <map>
#include <string>

#include "libQorSDK/core/internal/IJsonSerializable.h"

class QorAdController;

class QorAdSlot : public IJsonSerializable {
public:
    Json::Value toJSON() const override;
    // Replaces the channels with those of an object; a null value leaves them.
    void Parse(const Json::Value& value) override;

    const std::map<std::string, int>& GetChannelWeights() const { return m_kChannelWeights; }
    std::int64_t GetTotalWeight() const;
    // Sets each channel's weight in the controller (unknown channels are logged there).
    void ApplyChannelWeights(QorAdController& controller) const;

private:
    std::map<std::string, int> m_kChannelWeights;
};
