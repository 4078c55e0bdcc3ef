#pragma once
// The offer wall ("tables/offerwall_table.json"): rows {"offerwall_id", "name", "ccb_path" (the
// scene file shown for the entry)}, kept in row order with a map from id to position (a later
// row with the same id takes the id). The runtime owns it; no screen reads it yet.
//
//   if (const KQOFFERWALLTABLE_ENTRY* entry = table->GetEntryByID(2)) Show(entry->m_strCcbPath);

#include <map>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQTableBase.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

struct KQOFFERWALLTABLE_ENTRY : public IJsonSerializable {
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    int m_iOfferwallId = 0;
    std::string m_strName;
    std::string m_strCcbPath;
};

class KQOfferwallTable : public KQTableBase {
public:
    KQOfferwallTable();

    // The entries of the loaded rows; false (no entries) when the rows are not an array.
    bool ReLoadFromJson() override;

    int getSize() const;
    // The entry at the position, or null with a log line; valid until the next re-parse.
    const KQOFFERWALLTABLE_ENTRY* GetEntry(int index) const;
    // The entry of the id, or null with a log line (unknown id, or a table without entries).
    const KQOFFERWALLTABLE_ENTRY* GetEntryByID(int id) const;

private:
    std::vector<KQOFFERWALLTABLE_ENTRY> m_aEntries;
    std::map<int, std::size_t> m_mapIdToIndex;
};
