/*
 * Fills one map from the key-value file, with both sides unescaped, and answers lookups from it.
 * Load must come first; until then a non-null key comes back unchanged. Lookups do not unescape,
 * so callers pass the resolved form.
 */
#include "KQStringTable.h"

#include "Classes/Base/KQStringEscape.h"
#include "Classes/MatchKernel/Data/KQKeyValueFile.h"
#include "libQorSDK/core/internal/QorAssert.h"

bool KQStringTable::Load(const char* path) {
    KQKeyValueFile file;
    if (file.Read(path) != KQKeyValueFile::OK) {
        QOR_FATAL(file.Describe(true));
    }
    for (const KQKeyValueRow& row : file.GetRows()) {
        m_mapStrings[ParseEscapeString(row.key.c_str())] = ParseEscapeString(row.value.c_str());
    }
    return true;
}

std::string KQStringTable::GetStr(const char* key) const {
    if (key == nullptr) {
        return std::string();
    }
    const auto found = m_mapStrings.find(key);
    return found != m_mapStrings.end() ? found->second : std::string(key);
}
