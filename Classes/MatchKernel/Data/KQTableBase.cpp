/*
 * Keeps the raw rows of each loaded table, so that single cells can be changed later and the
 * derived entries rebuilt from them. Load reads the rows, calls the subclass's ReLoadFromJson and
 * adds the table to a static registry of weak pointers. Init and AdjustFromServer hand a list to
 * the registered tables, where ApplyRecord checks each record before it touches a row. Tables have
 * to be loaded before Init, because the stored list is applied once, to the tables registered by
 * then.
 */
#include "KQTableBase.h"

#include <utility>

#include "Classes/Base/IStore.h"
#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Data/KQJsonFile.h"
#include "Classes/MatchKernel/Data/KQTableAdjustStore.h"
#include "libQorSDK/core/internal/JsonStreaming.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

std::vector<std::weak_ptr<KQTableBase>> KQTableBase::s_aTableList;
IStore* KQTableBase::s_pStore = nullptr;

namespace {

// Ids are integers that fit an int; reals and texts never identify a row.
bool IsIntegerId(const Json::Value& value) {
    // The type is tested as well because isInt alone also accepts a real without a fraction, such
    // as 5.0.
    return (value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt();
}

// The type the value has when parsed from JSON text. The reader gives every integer that
// fits 64 signed bits the signed type, whereas a value built in code from an unsigned number
// has the unsigned type; adjustments compare types as the server's JSON text has them.
Json::ValueType ParsedType(const Json::Value& value) {
    // An unsigned 7 built in code counts as signed here; 2^63 and above stays unsigned, as the
    // reader leaves it.
    if (value.type() == Json::uintValue && value.isInt64()) {
        return Json::intValue;
    }
    return value.type();
}

// The text between the last "/" and the first "." after it.
std::string TableNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Without a dot, find gives npos and the whole name is kept; "a/b.c.json" gives "b".
    return file.substr(0, file.find('.'));
}

}  // namespace

KQTableBase::KQTableBase() : KQTableBase("id") {}

KQTableBase::KQTableBase(const char* idColumn) : m_strIdColumn(idColumn) {}

KQTableBase::~KQTableBase() = default;

bool KQTableBase::Load(const char* path) {
    if (!LoadJson(path)) {
        QOR_FATAL(std::string("cannot load table \"") + path + "\"");
    }
    m_strTableName = TableNameOf(path);
    QorLog("Load table name %s", m_strTableName.c_str());
    ReLoadFromJson();
    // If no shared pointer owned the table, weak_from_this would be empty and later adjustments
    // would pass the table by without a word.
    RegisterTable(weak_from_this());
    return true;
}

bool KQTableBase::LoadJson(const char* path) {
    static constexpr KQJsonFileReport kReport{
        0,
        {"KQTableBase::LoadJson, Failed to open file ", "\n"},
        {"KQTableBase::LoadJson, Failed to parse from json file: ", ""}};
    KQZIPFileMgrSource source;
    Json::Value root;
    if (KQReadJsonFile(source, path, root, &kReport) != KQJsonFileStatus::kRead) {
        return false;
    }
    // The object test has to come first: JsonCpp's lookup by name raises an error on an array or a
    // scalar.
    if (!root.isObject() || !root["objects"].isArray()) {
        return false;
    }
    m_jsonRows = root["objects"];
    return true;
}

bool KQTableBase::AdjustAndReload(const Json::Value& adjustments) {
    if (!adjustments.isArray()) {
        QorLog("try to adjust table, but json is invalid %s", StyledJsonText(adjustments).c_str());
        return false;
    }
    if (!m_jsonRows.isArray() || m_jsonRows.empty()) {
        return false;
    }
    // Read through const, since JsonCpp's non-const lookup would insert a null member into the row
    // when the id column is missing.
    const Json::Value& firstRow = std::as_const(m_jsonRows)[0];
    if (!firstRow.isObject() || !IsIntegerId(firstRow[m_strIdColumn])) {
        return false;
    }
    bool applied = false;
    for (const Json::Value& record : adjustments) {
        // ApplyRecord stands on the left so that it runs for each record; with applied first, the
        // short circuit would skip the records after the first success.
        applied = ApplyRecord(record) || applied;
    }
    if (applied) {
        QorLog("adjust and reload table %s", m_strTableName.c_str());
        ReLoadFromJson();
    }
    // True says that the list and the table were usable, even when no record changed a row.
    return true;
}

void KQTableBase::RegisterTable(std::weak_ptr<KQTableBase> table) {
    s_aTableList.push_back(std::move(table));
}

void KQTableBase::AdjustAllTables(const Json::Value& adjustments) {
    // A copy: a table's re-parse may load and register further tables.
    const std::vector<std::weak_ptr<KQTableBase>> tables = s_aTableList;
    for (const std::weak_ptr<KQTableBase>& entry : tables) {
        // The locked pointer keeps the table alive while it re-parses; entries of destroyed tables
        // are skipped.
        if (std::shared_ptr<KQTableBase> table = entry.lock()) {
            table->AdjustAndReload(adjustments);
        }
    }
}

bool KQTableBase::Init(IStore* store) {
    s_pStore = store;
    if (store == nullptr) {
        QorLog(2, "KQTableBase::Init, no store: adjustments will not be kept");
    }
    KQTableAdjustStore holder;
    const JsonStreaming streaming(&holder);
    // The stored list passes the same checks as a fresh one, so a record that no longer fits its
    // row has no effect.
    AdjustAllTables(streaming.fromJsonStream(store != nullptr ? store->Retrive() : ""));
    QorLog("table adjust from db");
    return true;
}

void KQTableBase::AdjustFromServer(const Json::Value& adjustments) {
    AdjustAllTables(adjustments);
    QorLog("table adjust from server");
    if (s_pStore != nullptr) {
        // Stored as received, including records that were refused; they are checked again at the
        // next start.
        KQTableAdjustStore holder(adjustments);
        s_pStore->Store(JsonStreaming(&holder));
    }
}

void KQTableBase::ResetForTests() {
    s_aTableList.clear();
    s_pStore = nullptr;
}

bool KQTableBase::ApplyRecord(const Json::Value& record) {
    if (!record.isObject()) {
        return false;
    }
    const Json::Value& tableName = record["table_name"];
    if (!tableName.isString() || tableName.asString() != m_strTableName) {
        return false;
    }
    // The record's key is "id" for every table; FindRow compares it with the table's own id
    // column, which may have another name.
    const Json::Value& id = record["id"];
    if (!IsIntegerId(id)) {
        return false;
    }
    Json::Value* row = FindRow(id.asInt());
    const Json::Value& column = record["column_name"];
    if (row == nullptr || !column.isString()) {
        return false;
    }
    const Json::Value& newValue = record["new_val"];
    const std::string member = column.asString();
    // A missing member reads as null here and is not inserted. Integers and reals are different
    // types, so a cell holding 1 refuses 1.5.
    if (ParsedType(row->get(member, Json::Value())) != ParsedType(newValue)) {
        return false;
    }
    // The change is tried on a copy, so that a refused record leaves the row as it was.
    Json::Value adjusted = *row;
    adjusted[member] = newValue;
    if (const std::optional<KQRowDefect> defect = FindRowDefect(adjusted)) {
        QorLog(2, "adjust table %s refused: row %d column %s, %s", m_strTableName.c_str(),
               id.asInt(), member.c_str(), defect->reason.c_str());
        return false;
    }
    *row = std::move(adjusted);
    return true;
}

std::optional<KQRowDefect> KQTableBase::FindRowDefect(const Json::Value& /*row*/) const {
    return std::nullopt;
}

// Scans in row order, passing over rows that are not objects or have no integer id. The result
// points into m_jsonRows and is valid only until the rows are replaced.
Json::Value* KQTableBase::FindRow(int id) {
    for (Json::Value& row : m_jsonRows) {
        if (!row.isObject()) {
            continue;
        }
        const Json::Value& rowId = std::as_const(row)[m_strIdColumn];
        if (IsIntegerId(rowId) && rowId.asInt() == id) {
            return &row;
        }
    }
    return nullptr;
}
