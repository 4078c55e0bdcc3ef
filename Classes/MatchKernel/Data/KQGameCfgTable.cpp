/*
 * Loads key and value rows into a map once and then answers look-ups from it, as text or as a
 * number.
 */
#include "KQGameCfgTable.h"

#include <climits>
#include <cstdlib>

#include "Classes/MatchKernel/Data/KQKeyValueFile.h"
#include "libQorSDK/core/internal/QorAssert.h"

bool KQGameCfgTable::Load(const char* path) {
    KQKeyValueFile file;
    if (file.Read(path) != KQKeyValueFile::OK) {
        QOR_FATAL(file.Describe(true));
    }
    // The map is not cleared first: a second Load overwrites keys that come again and leaves the
    // others in place.
    for (const KQKeyValueRow& row : file.GetRows()) {
        m_mapValues[row.key] = row.value;
    }
    return true;
}

const char* KQGameCfgTable::GetValue(const char* key) const {
    const auto value = m_mapValues.find(key);
    return value == m_mapValues.end() ? "" : value->second.c_str();
}

int KQGameCfgTable::GetValueAsInt(const char* key) const {
    // atoi, but a value beyond the int range is clamped instead of wrapping.
    const long value = std::strtol(GetValue(key), nullptr, 10);
    // "3000000000" gives 2147483647, "12abc" gives 12, and text without leading digits gives 0.
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

const char* KQGameCfgTable::GetServerURL() const {
    return GetValue("SERVER_URL");
}

const char* KQGameCfgTable::GetBIServerURL() const {
    return GetValue("BI_SERVER_URL");
}
