#pragma once
// The merchandise table ("tables/merchandise.json"): everything bought with crystals or fruit
// rather than with money ("five_moves", "15s", "save_balloon", "life", the in-level items
// ...), looked up by name. Rows of group 1 or higher are not this build's and are left out; a
// row the parser refuses (a price it cannot charge) is logged and left out, the others stay.
// A row that is not an object stops the load: the table is the game's own data.
//
//   if (const MERCHANDISE_TABLE_ENTRY* row = table->GetMerchandiseEntryByName("five_moves"))
//       price = row->GetPrice();

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Base/KQRowDefect.h"
#include "Classes/MatchKernel/Data/KQTableBase.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseEntryParser.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

struct MERCHANDISE_TABLE_ENTRY : public IJsonSerializable {
    int32_t m_iMerchandiseId = 0;
    std::string m_strName;
    // "crystal" or "fruit".
    std::string m_strPriceType;
    // The base price, before the pricing scripts.
    int32_t m_iPriceNumber = 0;
    // A string-table key of the effect text.
    std::string m_strEffect;
    std::string m_strTitle;
    // The reward-table row granted on purchase.
    int32_t m_iRewardId = 0;
    int32_t m_iGroupId = -1;

    // Every member but the reward id.
    Json::Value toJSON() const override;
    // Missing or mistyped members read as their defaults.
    void Parse(const Json::Value& value) override;
    // The defect that stops the table load, if any: a row that is not an object.
    static std::optional<KQRowDefect> CheckRow(const Json::Value& value);
    // Rows bought with money (carrier billing) have a cash price; this kind has none.
    virtual int32_t GetCashPrice() const { return 0; }

    // The price to charge now: the base price through the pricing script of the row's kind
    // (hearts, in-level items, or moves for every other name).
    int32_t GetPrice() const;
    // The localized effect text; a literal backslash-n in the key's text is a line break.
    std::string GetEffectStr() const;
};

class KQMerchandiseTable : public KQTableBase {
public:
    // With the plain row parser, or the one given (owned).
    KQMerchandiseTable();
    explicit KQMerchandiseTable(std::unique_ptr<KQMerchandiseEntryParser> parser);
    ~KQMerchandiseTable() override;

    // The rows of the loaded file in file order, replacing those there were; a later row of a
    // name takes the name. A row that is not an object throws std::runtime_error
    // "Merchandise object is not correct: <position>/<count>".
    bool ReLoadFromJson() override;
    // Appends a row; it takes its name.
    void AddEntry(std::unique_ptr<MERCHANDISE_TABLE_ENTRY> entry);
    // The row of the name; null, logged, for an unknown name or an empty table.
    const MERCHANDISE_TABLE_ENTRY* GetMerchandiseEntryByName(const std::string& name) const;
    // Every row in file order.
    const std::vector<std::unique_ptr<MERCHANDISE_TABLE_ENTRY>>& GetEntries() const {
        return m_aEntries;
    }

private:
    std::vector<std::unique_ptr<MERCHANDISE_TABLE_ENTRY>> m_aEntries;
    std::map<std::string, size_t> m_mapNameToIndex;
    std::unique_ptr<KQMerchandiseEntryParser> m_pParser;
};
