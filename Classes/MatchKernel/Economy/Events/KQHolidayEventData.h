#pragma once
// The state and timers of the holiday sale, kept as one JSON object in GAMEDATA record 6.
// Times are on the device clock. A sale is closed, preparing (its pictures are being fetched;
// not stored, so a restart forgets it), or open and counting down; the server may be asked
// again once the cooldown since the opening has passed.
//
//   data->OpenHolidayEvent(event);
//   data->UpdateHolidayEvent(seconds);   // each frame; closes and stores the sale at its end

#include <json/value.h>

#include <cstdint>

#include "Classes/MatchKernel/Economy/Events/KQHolidayEvent.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

class KQHolidayEventData : public IJsonSerializable, public JsonStreaming {
public:
    // The largest bonus percent taken from the server or the stored record.
    static constexpr int32_t kMaxPercent = 1000;

    KQHolidayEventData();

    // Opens the sale now with the event's parameters; true.
    bool OpenHolidayEvent(const KQHolidayEvent& event);
    bool IsOpened() const { return m_bIsOpened; }
    bool IsPrepare() const { return m_bPrepare; }
    void SetHolidayPrepare(bool prepare) { m_bPrepare = prepare; }
    int32_t GetStartTime() const { return m_iStartTime; }
    int32_t GetDurationSeconds() const { return m_iDurationSeconds; }
    int32_t GetCooldownSeconds() const { return m_iCooldownSeconds; }
    int32_t GetPercentAddi() const { return m_iPercentAddi; }
    void SetInfoObject(const Json::Value& info) { m_infoObj = info; }
    const Json::Value& GetInfoObject() const { return m_infoObj; }

    // max(0, duration - used time).
    int32_t GetSecondsLeft() const;
    // Never asked yet, or more seconds than the cooldown passed since the opening.
    bool CanDoNextEventQuery() const;
    // While open: counts the frame's seconds, at least the device time since the opening (so
    // time in the background counts); closes and stores the sale when no second is left.
    void UpdateHolidayEvent(float seconds);
    // Writes the record into GAMEDATA record 6.
    void SaveToDb();

    Json::Value toJSON() const override;
    // Members of the wrong kind read as 0 or false; a null value changes nothing. A record
    // whose percent or times are out of range is logged and read as a closed sale.
    void Parse(const Json::Value& value) override;

private:
    bool m_bIsOpened = false;
    bool m_bPrepare = false;
    int32_t m_iStartTime = 0;
    int32_t m_iDurationSeconds = 0;
    int32_t m_iCooldownSeconds = 0;
    int32_t m_iPercentAddi = 0;
    float m_fUsedTime = 0;
    Json::Value m_infoObj;
};
