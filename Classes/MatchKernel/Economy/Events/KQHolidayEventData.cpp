/*
 * Keeps the countdown and the stored form of one holiday sale. Opening stamps the wall-clock
 * second and takes over the granted times and percent; the frame update then advances the used
 * time, from which the seconds left are derived. Opening itself stores nothing, while running out
 * does. toJSON and Parse must agree on the key names, since a key that only one of them knows
 * reads back as 0, false or null.
 */
#include "KQHolidayEventData.h"

#include <algorithm>

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

int64_t Now() {
    return KQClock::Get().WallSeconds();
}

}  // namespace

KQHolidayEventData::KQHolidayEventData() : JsonStreaming(this) {}

bool KQHolidayEventData::OpenHolidayEvent(const KQHolidayEvent& event) {
    m_bIsOpened = true;
    m_iStartTime = static_cast<int32_t>(Now());
    m_iDurationSeconds = event.duration;
    m_iCooldownSeconds = event.nextTime;
    m_iPercentAddi = event.percentage;
    m_bPrepare = false;
    m_fUsedTime = 0;
    return true;
}

int32_t KQHolidayEventData::GetSecondsLeft() const {
    // The fraction is cut off: with a duration of 3600 and 3599.4 seconds used, 0.6 becomes 0, so
    // the sale ends within its last second.
    return std::max(0, static_cast<int32_t>(static_cast<float>(m_iDurationSeconds) - m_fUsedTime));
}

bool KQHolidayEventData::CanDoNextEventQuery() const {
    // The comparison is strict: opened at 1000 with a cooldown of 600, the next query is allowed
    // from 1601, not at 1600.
    return m_iStartTime == 0 || Now() - m_iStartTime > m_iCooldownSeconds;
}

void KQHolidayEventData::UpdateHolidayEvent(float seconds) {
    if (!m_bIsOpened) {
        return;
    }
    // The larger value wins: 10 used seconds plus a 0.5 second frame become 300 when the clock
    // says 300. If the clock is set back, the frame sum still moves on.
    m_fUsedTime = std::max(m_fUsedTime + seconds, static_cast<float>(Now() - m_iStartTime));
    if (GetSecondsLeft() == 0) {
        m_bIsOpened = false;
        // Saved after the flag is cleared, so the record holds a closed sale; later frames return
        // at the first check and do not write again.
        SaveToDb();
    }
}

void KQHolidayEventData::SaveToDb() {
    KQDBHandler::GetInstance()->UpdateData(KQ_DBDATA_HOLIDAY_SALE, toJSONStream());
}

Json::Value KQHolidayEventData::toJSON() const {
    Json::Value value(Json::objectValue);
    value["m_bIsOpened"] = m_bIsOpened;
    value["m_iStartTime"] = m_iStartTime;
    value["m_iDurationSeconds"] = m_iDurationSeconds;
    value["m_iCooldownSeconds"] = m_iCooldownSeconds;
    value["m_iPercentAddi"] = m_iPercentAddi;
    value["m_fUsedTime"] = static_cast<double>(m_fUsedTime);
    value["m_infoObj"] = m_infoObj;
    return value;
}

void KQHolidayEventData::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    const auto intOf = [&value](const char* key) {
        // A missing key gives a null value, and a number beyond 32 bits is no int either; both
        // read as 0.
        return value[key].isInt() ? value[key].asInt() : 0;
    };
    m_bIsOpened = value["m_bIsOpened"].isBool() && value["m_bIsOpened"].asBool();
    m_iStartTime = intOf("m_iStartTime");
    m_iDurationSeconds = intOf("m_iDurationSeconds");
    m_iCooldownSeconds = intOf("m_iCooldownSeconds");
    m_iPercentAddi = intOf("m_iPercentAddi");
    m_fUsedTime = value["m_fUsedTime"].isNumeric() ? value["m_fUsedTime"].asFloat() : 0.0f;
    m_infoObj = value["m_infoObj"];
    // The limit itself passes: 1000 percent is kept, 1001 resets the sale. The info object read
    // above stays in either case.
    if (m_iPercentAddi < 0 || m_iPercentAddi > kMaxPercent || m_iDurationSeconds < 0 ||
        m_iCooldownSeconds < 0) {
        QorLog(2,
               "KQHolidayEventData::Parse, stored holiday sale out of range (percent %d, "
               "duration %d, cooldown %d); read as closed",
               m_iPercentAddi, m_iDurationSeconds, m_iCooldownSeconds);
        m_bIsOpened = false;
        m_iStartTime = 0;
        m_iDurationSeconds = 0;
        m_iCooldownSeconds = 0;
        m_iPercentAddi = 0;
        m_fUsedTime = 0;
    }
}
