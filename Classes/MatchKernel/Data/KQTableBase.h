#pragma once
// Base of the JSON tables of the data package. A table file's root object holds an
// "objects" array of rows; the table keeps that array, is named after its file
// ("tables/crystal_store.json" is crystal_store) and registers itself, so that the game
// server can change single cells of any table at run time.
//
// An adjustment list is an array of records {"table_name", "id", "column_name", "new_val"}.
// A record changes the member "column_name" of the first row whose id column equals "id",
// only when the member and "new_val" have the same JSON type and the changed row still passes
// the table's row check (FindRowDefect); the table then re-parses its rows. The last list
// received from the server is kept in a store and applied again at the next start. Main
// thread only.
//
//   auto table = std::make_shared<KQScriptTable>();
//   table->Load("tables/script.json");
//   KQTableBase::Init(&tableAdjustStore);

#include <json/value.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Base/KQRowDefect.h"

class IStore;

class KQTableBase : public std::enable_shared_from_this<KQTableBase> {
public:
    // The rows are identified by the member "id", or by the member named.
    KQTableBase();
    explicit KQTableBase(const char* idColumn);

    // Rebuilds the table's entries from the rows, after loading and after adjustments.
    virtual bool ReLoadFromJson() = 0;
    virtual ~KQTableBase();

    // Reads the rows, names the table, re-parses and registers it; returns true. A table
    // that cannot be loaded stops the process. The table must be owned by a shared pointer.
    bool Load(const char* path);
    // Reads the "objects" array of the package entry into the rows; false when the entry is
    // missing, does not parse or has no such array.
    bool LoadJson(const char* path);

    // Applies the records of the list that fit this table, re-parsing when one did. False
    // for an invalid list, a table without rows, or one whose first row has no integer id.
    bool AdjustAndReload(const Json::Value& adjustments);

    const std::string& GetTableName() const { return m_strTableName; }
    const std::string& GetIdColumn() const { return m_strIdColumn; }

    // The registry of loaded tables, in load order; entries are never removed.
    static void RegisterTable(std::weak_ptr<KQTableBase> table);
    // Applies the list to every registered table that still exists.
    static void AdjustAllTables(const Json::Value& adjustments);
    // Remembers the store and applies the list it holds; returns true.
    static bool Init(IStore* store);
    // Applies a list from the server and stores it, replacing the stored one.
    static void AdjustFromServer(const Json::Value& adjustments);
    // Forgets the registry and the store (tests).
    static void ResetForTests();

protected:
    // What the game would stop on in the row, for a table whose rows its readers rely on (the
    // check the table's tools apply before it ships); none by default. A record that would
    // give a row such a defect is refused with one log line.
    virtual std::optional<KQRowDefect> FindRowDefect(const Json::Value& row) const;

    // The "objects" array; null until loaded.
    Json::Value m_jsonRows;

private:
    bool ApplyRecord(const Json::Value& record);
    Json::Value* FindRow(int id);

    std::string m_strTableName;
    std::string m_strIdColumn;

    static std::vector<std::weak_ptr<KQTableBase>> s_aTableList;
    static IStore* s_pStore;
};
