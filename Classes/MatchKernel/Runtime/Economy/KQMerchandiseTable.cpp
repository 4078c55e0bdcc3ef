/*
 * Loads the merchandise rows, finds them by name and works out what a row costs now. A reload
 * checks each JSON row, lets the parser build the entry, and appends those that pass the group
 * test through AddEntry, which keeps the name index in step with the row list. The stored price is
 * only a base that GetPrice sends through the pricing scripts on each call.
 */
#include "KQMerchandiseTable.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataJson.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The pricing scripts' slots and the kinds named in their log lines.
struct PriceSlot {
    int32_t slot;
    const char* kind;
};

// An item name missing from these lists falls through to the move slot, so a new heart or in-level
// item must be added here to be priced by its own script.
PriceSlot PriceSlotOf(const std::string& name) {
    if (name == "life" || name == "life_limit") {
        return {1, "heart"};
    }
    if (name == "one_eliminate" || name == "line_eliminate" || name == "all_add_one" ||
        name == "type_eliminate" || name == "herbal_medicine") {
        return {2, "item"};
    }
    return {0, "move"};
}

int32_t IntOr(const Json::Value& value, const char* key, int32_t fallback) {
    return value[key].isInt() ? value[key].asInt() : fallback;
}

}  // namespace

Json::Value MERCHANDISE_TABLE_ENTRY::toJSON() const {
    Json::Value value(Json::objectValue);
    value["merchandise_id"] = m_iMerchandiseId;
    value["name"] = m_strName;
    value["price_type"] = m_strPriceType;
    value["price_number"] = m_iPriceNumber;
    value["effect"] = m_strEffect;
    value["title"] = m_strTitle;
    value["group_id"] = m_iGroupId;
    return value;
}

void MERCHANDISE_TABLE_ENTRY::Parse(const Json::Value& value) {
    m_iMerchandiseId = IntOr(value, "merchandise_id", 0);
    m_strName = KQUserDataString(value, "name");
    m_strPriceType = KQUserDataString(value, "price_type");
    m_iPriceNumber = IntOr(value, "price_number", 0);
    m_strEffect = KQUserDataString(value, "effect");
    m_strTitle = KQUserDataString(value, "title");
    m_iRewardId = IntOr(value, "reward_id", 0);
    // The default of -1 keeps a row without a group in the table, since the reload leaves out
    // groups from 1 up.
    m_iGroupId = IntOr(value, "group_id", -1);
}

std::optional<KQRowDefect> MERCHANDISE_TABLE_ENTRY::CheckRow(const Json::Value& value) {
    if (!value.isObject()) {
        return KQRowDefect{"Merchandise object is not correct", "the row is not an object", {}};
    }
    return std::nullopt;
}

int32_t MERCHANDISE_TABLE_ENTRY::GetPrice() const {
    const PriceSlot slot = PriceSlotOf(m_strName);
    // Without pricing scripts in place (the level tools) the table's price holds.
    const std::shared_ptr<KQPebbleLuaHelper> pricing = KQPebbleLuaHelper::GetInstance();
    // A row copied with another base price takes this path too, so the scripts also adjust the
    // replaced price.
    const int32_t price = pricing ? pricing->GetPrice(slot.slot, m_iPriceNumber) : m_iPriceNumber;
    QorLog("price adapter change price from %d to %d (%s)", m_iPriceNumber, price, slot.kind);
    return price;
}

std::string MERCHANDISE_TABLE_ENTRY::GetEffectStr() const {
    std::string key = m_strEffect;
    // The key is changed before the lookup, so the string table must hold it with real line
    // breaks. Two characters become one, and the search resumes just after the new break.
    for (size_t at = key.find("\\n"); at != std::string::npos; at = key.find("\\n", at + 1)) {
        key.replace(at, 2, "\n");
    }
    return STR(key.c_str());
}

KQMerchandiseTable::KQMerchandiseTable()
    : KQMerchandiseTable(std::make_unique<KQMerchandiseEntryParser>()) {}

KQMerchandiseTable::KQMerchandiseTable(std::unique_ptr<KQMerchandiseEntryParser> parser)
    : KQTableBase("merchandise_id"), m_pParser(std::move(parser)) {}

KQMerchandiseTable::~KQMerchandiseTable() = default;

bool KQMerchandiseTable::ReLoadFromJson() {
    m_aEntries.clear();
    m_mapNameToIndex.clear();
    const Json::ArrayIndex count = m_jsonRows.isArray() ? m_jsonRows.size() : 0;
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value& row = m_jsonRows[i];
        if (const std::optional<KQRowDefect> defect = MERCHANDISE_TABLE_ENTRY::CheckRow(row)) {
            // The position counts from 1: a bad third row of five ends the message with "3/5". The
            // old rows are already cleared by then, and the rows before the bad one stay added.
            throw std::runtime_error(FormatStr("%s: %u/%u", defect->message.c_str(), i + 1, count));
        }
        std::unique_ptr<MERCHANDISE_TABLE_ENTRY> entry = m_pParser->ParseMerchandiseEntry(row);
        // The parser returns null for a row it refuses, so the entry is tested before its group is
        // read.
        if (entry && entry->m_iGroupId < 1) {
            AddEntry(std::move(entry));
        }
    }
    return true;
}

void KQMerchandiseTable::AddEntry(std::unique_ptr<MERCHANDISE_TABLE_ENTRY> entry) {
    // The index is taken before the append, when the size equals the new row's position. An
    // earlier row of the same name stays in the list but is no longer found by name.
    m_mapNameToIndex[entry->m_strName] = m_aEntries.size();
    m_aEntries.push_back(std::move(entry));
}

const MERCHANDISE_TABLE_ENTRY* KQMerchandiseTable::GetMerchandiseEntryByName(
    const std::string& name) const {
    if (m_aEntries.empty()) {
        QorLog(2, "KQMerchandiseTable is used before initialized (asked for %s)", name.c_str());
        return nullptr;
    }
    const auto found = m_mapNameToIndex.find(name);
    if (found == m_mapNameToIndex.end()) {
        QorLog(2, "%s:%d, %s", "GetMerchandiseEntryByName", __LINE__, "Invalid item entry name");
        return nullptr;
    }
    // The table keeps ownership. The pointer survives later appends, because the list holds
    // pointers to the rows, but not a reload, which frees them.
    return m_aEntries[found->second].get();
}
