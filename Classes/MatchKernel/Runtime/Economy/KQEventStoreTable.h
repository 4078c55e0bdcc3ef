#pragma once
// The event store ("tables/event_store.json"): the avatar frames sold for crystals or
// moongrass. The player data compares the largest id with the one it saw last to tell that
// the store has new frames.

#include <cstdint>
#include <string>

#include "Classes/MatchKernel/Runtime/Economy/KQIdRowTable.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

struct KQEVENTSTORETABLE_ENTRY : public IJsonSerializable {
    int32_t m_iId = 0;
    // A string-table key.
    std::string m_strName;
    std::string m_strFrameImage;
    // "crystal"; any other text means moongrass.
    std::string m_strPriceType;
    int32_t m_iPriceNum = 0;
    int32_t m_iIsNew = 0;

    Json::Value toJSON() const override;
    // Missing or mistyped members read as 0 or empty.
    void Parse(const Json::Value& value) override;
    // The localized name.
    std::string GetName() const;
};

class KQEventStoreTable : public KQIdRowTable<KQEVENTSTORETABLE_ENTRY> {
public:
    KQEventStoreTable();
};
