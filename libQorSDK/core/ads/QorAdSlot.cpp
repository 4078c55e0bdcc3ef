/*
 * Holds one slot's weights by channel name, converts them from and to a JSON object and copies
 * them into a QorAdController. Parse lets in only whole numbers from 0 up, so the total is 0
 * exactly when no channel has weight.
 */
#include "QorAdSlot.h"

#include "QorAdController.h"
#include "libQorSDK/core/internal/QorLog.h"

Json::Value QorAdSlot::toJSON() const {
    Json::Value value(Json::objectValue);
    for (const auto& [channel, weight] : m_kChannelWeights) {
        value[channel] = weight;
    }
    return value;
}

void QorAdSlot::Parse(const Json::Value& value) {
    if (value.isNull()) {
        return;
    }
    // Cleared before the type check, so a value that is neither null nor an object leaves the slot
    // empty.
    m_kChannelWeights.clear();
    if (!value.isObject()) {
        QorLog(2, "QorAdSlot::Parse, a slot must be an object of channel weights");
        return;
    }
    for (const std::string& channel : value.getMemberNames()) {
        const Json::Value& weight = value[channel];
        // isInt also accepts a real with a whole value: 2.0 is kept as 2, while 1.5 is left out
        // and logged as 1.
        if (!weight.isInt() || weight.asInt() < 0) {
            // asInt fails on a value that cannot convert, such as a string, so 0 is logged for
            // those.
            const int shown = weight.isConvertibleTo(Json::intValue) ? weight.asInt() : 0;
            QorLog("Failed to init channel: %s of weight %d", channel.c_str(), shown);
            continue;
        }
        m_kChannelWeights[channel] = weight.asInt();
    }
}

std::int64_t QorAdSlot::GetTotalWeight() const {
    std::int64_t total = 0;
    for (const auto& [channel, weight] : m_kChannelWeights) {
        total += weight;
    }
    return total;
}

// Channels the slot does not name keep the weight they have in the controller.
void QorAdSlot::ApplyChannelWeights(QorAdController& controller) const {
    for (const auto& [channel, weight] : m_kChannelWeights) {
        controller.SetAdChannelWeight(channel.c_str(), weight);
    }
}
