/*
 * Keeps the ad slots by name, built from a JSON object of slots, and answers whether a slot may
 * show ads. A slot counts as enabled when its weights add up to more than 0.
 */
#include "QorAdSlotConfig.h"

#include "libQorSDK/core/internal/QorLog.h"

Json::Value QorAdSlotConfig::toJSON() const {
    Json::Value value(Json::objectValue);
    for (const auto& [name, slot] : m_kSlots) {
        value[name] = slot->toJSON();
    }
    return value;
}

void QorAdSlotConfig::Parse(const Json::Value& value) {
    if (value.isNull()) {
        return;
    }
    // As in QorAdSlot::Parse, null keeps the old slots, while another non-object value empties the
    // map.
    m_kSlots.clear();
    if (!value.isObject()) {
        QorLog(2, "QorAdSlotConfig::Parse, ad slots must be an object of slots");
        return;
    }
    for (const std::string& name : value.getMemberNames()) {
        if (!value[name].isObject()) {
            QorLog(2, "Wrong AdConfig: Slot %s is not an object", name.c_str());
            continue;
        }
        // A new object is made for each slot, so a pointer obtained earlier from GetAdSlot keeps
        // its old weights.
        auto slot = std::make_shared<QorAdSlot>();
        slot->Parse(value[name]);
        m_kSlots[name] = slot;
    }
}

bool QorAdSlotConfig::IsAdSlotEnabled(const std::string& slot) const {
    // An empty map enables every name, also after parsing {}. Once one slot is present, names not
    // in the map are disabled.
    if (m_kSlots.empty()) {
        QorLog(1,
               "QorAdSlotConfig::IsAdSlotEnabled, Not yet initialized, default set ad slot as "
               "enabled.");
        return true;
    }
    auto found = m_kSlots.find(slot);
    if (found == m_kSlots.end()) {
        QorLog("QorAdSlotConfig::IsAdSlotEnabled, slot %s does not exist!", slot.c_str());
        return false;
    }
    // A slot such as {"channel_admob": 0} exists but is disabled.
    return found->second->GetTotalWeight() > 0;
}

std::shared_ptr<QorAdSlot> QorAdSlotConfig::GetAdSlot(const std::string& slot) const {
    auto found = m_kSlots.find(slot);
    if (found == m_kSlots.end()) {
        QorLog(1, "QorAdSlotConfig::GetAdSlot, failed to get ad slot %s", slot.c_str());
        return nullptr;
    }
    return found->second;
}
