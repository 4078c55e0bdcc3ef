#pragma once
// The server-delivered scripts that exist ("tables/script.json"): rows {"id",
// "function_name", "md5" (hexadecimal MD5 of the script)}, kept in row order with a map from
// id to position (a later row with the same id takes the id). Every re-parse asks the runtime
// to refresh its scripts through the update hook.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQTableBase.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

struct KQSCRIPTTABLE_ENTRY : public IJsonSerializable {
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    int m_iId = 0;
    std::string m_strFunctionName;
    std::string m_strMd5;
};

class KQScriptTable : public KQTableBase {
public:
    // Called with the table after every re-parse; the game runtime sets it to refresh its
    // scripts. Nothing is called while none is set.
    using UpdateScriptHook = std::function<void(KQScriptTable&)>;
    static void SetUpdateScriptHook(UpdateScriptHook hook);

    bool ReLoadFromJson() override;

    int getSize() const;
    // The entry at the position, or null with a log line; valid until the next re-parse.
    const KQSCRIPTTABLE_ENTRY* GetEntry(int index) const;
    bool ExistEntryWithID(int id) const;
    // The entry of the id, or null with a log line (unknown id, or a table without entries).
    const KQSCRIPTTABLE_ENTRY* GetEntryByID(int id) const;

private:
    std::vector<KQSCRIPTTABLE_ENTRY> m_aEntries;
    std::map<int, std::size_t> m_mapIdToIndex;
};
