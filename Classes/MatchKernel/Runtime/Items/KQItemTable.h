#pragma once
// The booster item tables ("tables/item.json", "tables/balloon_item.json"): rows
// {"item_type", "name", "seconds_to_recover", "description", "image"} in file order, with a
// map from item type to row (a later row with the same type takes the type).
//
// Rows are shared: an item keeps its row across the re-parse that a server adjustment of the
// table causes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQTableBase.h"
#include "Classes/MatchKernel/Puzzle/KQUserDataTypes.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

struct KQITEM_ENTRY : public IJsonSerializable {
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    KQITEM_TYPES GetType() const { return static_cast<KQITEM_TYPES>(m_iItemType); }
    // The localized name; the localized description with its "\n" pairs as line breaks.
    std::string getName() const;
    std::string GetDesc() const;

    int32_t m_iItemType = 0;
    std::string m_strName;
    int32_t m_iSecondsToRecover = 0;
    std::string m_strDescription;
    std::string m_strImage;
};

class KQItemTable : public KQTableBase {
public:
    KQItemTable();

    bool ReLoadFromJson() override;

    // The row at the position, or null with a log line.
    std::shared_ptr<const KQITEM_ENTRY> GetEntryByIndex(int index) const;
    // The row of the type, or null with a log line (unknown type, or a table without rows).
    std::shared_ptr<const KQITEM_ENTRY> GetEntryByID(int32_t type) const;
    int GetSize() const { return static_cast<int>(m_aEntries.size()); }

private:
    std::vector<std::shared_ptr<const KQITEM_ENTRY>> m_aEntries;
    std::map<int32_t, std::size_t> m_mapTypeToIndex;
};
