#pragma once
// The ad slots of the dynamic configuration: slot name -> QorAdSlot. JSON form:
// {"level_end": {"channel_admob": 3}, "game_login": {"channel_admob": 0}}.
// Until a slot has been parsed every slot counts as enabled; afterwards a slot is enabled
// when it exists and its weights add up to more than 0.

#include <json/value.h>

#include <map>
#include <memory>
#include <string>

#include "QorAdSlot.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

class QorAdSlotConfig : public IJsonSerializable {
public:
    Json::Value toJSON() const override;
    // Replaces the slots with those of an object; a null value leaves them.
    void Parse(const Json::Value& value) override;

    bool IsAdSlotEnabled(const std::string& slot) const;
    // Null (logged) for an unknown slot.
    std::shared_ptr<QorAdSlot> GetAdSlot(const std::string& slot) const;

private:
    std::map<std::string, std::shared_ptr<QorAdSlot>> m_kSlots;
};
