#pragma once
// The five rewards of the login reward, "tables/login_reward.json" of the data package: a
// root object whose "objects" array holds one {"id", "reward"} row per reward day 0 to 4.
// The file comes with the downloadable package, so a file of another shape is refused with
// one line and leaves every entry at -1.

#include <json/value.h>

#include <array>
#include <cstdint>

#include "libQorSDK/core/internal/IJsonSerializable.h"

struct KQLOGINREWARDTABLE_ENTRY : public IJsonSerializable {
    int32_t m_iId = -1;
    int32_t m_iReward = -1;  // a reward-table id

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
};

class KQLoginRewardTable {
public:
    static constexpr int32_t kDays = 5;

    // Reads the file; false, with a line and every entry at -1, when it does not open, does
    // not parse or is not five rows of integer "id" and "reward".
    bool Load(const char* path);
    // The entry of the day 0 <= index < 5, else null with a line.
    const KQLOGINREWARDTABLE_ENTRY* GetEntry(int32_t index) const;
    bool IsLoaded() const { return m_bLoaded; }

private:
    std::array<KQLOGINREWARDTABLE_ENTRY, kDays> m_aEntries;
    bool m_bLoaded = false;
};
