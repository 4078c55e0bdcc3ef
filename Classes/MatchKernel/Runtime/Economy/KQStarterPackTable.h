#pragma once
// The starter-pack table ("tables/starter_pack.json"): which crystal store variant the pack
// sells and the reward it adds. The first row is the one in use.

#include <cstdint>

#include "Classes/MatchKernel/Runtime/Economy/KQIdRowTable.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

struct KQSTARTERPACKTABLE_ENTRY : public IJsonSerializable {
    int32_t m_iId = 0;
    // The crystal store variant, 1 to 5.
    int32_t m_iCrystalStore = 0;
    // The reward-table row of the bonus.
    int32_t m_iCrystalRewardId = 0;

    Json::Value toJSON() const override;
    // Members that are not integers read as 0.
    void Parse(const Json::Value& value) override;
};

class KQStarterPackTable : public KQIdRowTable<KQSTARTERPACKTABLE_ENTRY> {
public:
    KQStarterPackTable();
};
