#pragma once
// DYNAMIC_CONFIG: the tuning values of the server configuration (ad interval and ad slots,
// life recovery, rewarded-video limits, client-error reporting, weekend-sale days, ad units).
// It is stored alone in GAMEDATA record 16, so the last values the server sent apply from
// the next start, before it answers again. Main thread only.
//
// Parse takes each key on its own: a key that is missing or of the wrong type is logged (at
// error level) and keeps its current value, so an older record keeps the defaults of the
// keys it lacks.

#include <json/value.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "libQorSDK/core/ads/QorAdSlotConfig.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

class IStore;

class DYNAMIC_CONFIG : public IJsonSerializable, public JsonStreaming {
public:
    DYNAMIC_CONFIG();
    ~DYNAMIC_CONFIG() override;
    DYNAMIC_CONFIG(const DYNAMIC_CONFIG&) = delete;
    DYNAMIC_CONFIG& operator=(const DYNAMIC_CONFIG&) = delete;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    // Reads the stored record and keeps the store; true.
    bool Init(IStore* store);
    // Stores the record; false without a store or when the store fails.
    bool Save();

    // Seconds between interstitials.
    int32_t GetADInterval() const { return m_iAdInterval; }
    // Seconds for one life; always above 0.
    int32_t GetLifeRecoverSeconds() const { return m_iLifeRecoverSeconds; }
    bool IsEnablePaidUserCrossPromotion() const { return m_bPaidUserCrossPromote; }
    bool IsKakaoIosSendHeart() const { return m_bKakaoIosSendHeart; }
    bool IsReportClientErr() const { return m_bReportClientErr; }
    const std::string& GetRewardedVideoProvider() const { return m_strRewardedVideoProvider; }
    // Weekday numbers.
    const std::vector<int32_t>& GetWeekendSaleDays() const { return m_kWeekendSaleDays; }
    const std::vector<std::string>& GetAdmobUnits() const { return m_kAdmobUnits; }
    int32_t getAdmobCacheStragegy() const { return m_iAdmobCacheStrategy; }
    // The styled text of "admobUnitsConfigs" when it is a non-empty array, else "".
    std::string GetAdmobUnitsConfigs() const;
    // The shows of the largest level key not above the level; 0 below every key.
    int32_t GetRewardedVideoMaxShowTimeByLevelId(int32_t levelId) const;

    // Ad slots (KQAD_SLOTS). Every slot counts as enabled until slots were received; a value
    // outside the slots is logged and not enabled.
    bool IsAdSlotEnabled(int slot) const;
    // Sets the slot's channel weights in the SDK's ad controller.
    void ApplyAdChannelWeights(int slot) const;

private:
    int32_t m_iAdInterval = 180;
    QorAdSlotConfig m_kAdSlotsProb;
    bool m_bKakaoIosSendHeart = true;
    bool m_bPaidUserCrossPromote = false;
    int32_t m_iLifeRecoverSeconds = 1800;
    std::string m_strRewardedVideoProvider;
    std::map<int32_t, int32_t> m_kRewardedVideoMaxShowTime = {{15, 2}, {25, 3}, {35, 4},
                                                              {45, 5}, {50, 8}, {70, 10}};
    bool m_bReportClientErr = true;
    std::map<std::string, std::vector<std::string>> m_kLocalNotification;
    std::vector<std::string> m_kAdmobUnits;
    std::vector<int32_t> m_kWeekendSaleDays;
    int32_t m_iAdmobCacheStrategy = 0;
    Json::Value m_kAdmobUnitsConfigs = Json::Value(Json::arrayValue);
    IStore* m_pStore = nullptr;
};
