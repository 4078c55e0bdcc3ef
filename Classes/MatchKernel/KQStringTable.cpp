/*
 * Fills a key-to-text map from a JSON file and answers lookups from it. A key without an entry
 * comes back as its own text.
 */
#include "KQStringTable.h"

#include <json/value.h>

#include "Classes/Base/KQStringEscape.h"
#include "Classes/MatchKernel/KQFile.h"
#include "Classes/MatchKernel/KQTableRow.h"
#include "libQorSDK/core/file/QorFileSerializer.h"
#include "libQorSDK/core/file/QorMemoryFile.h"
#include "libQorSDK/core/internal/QorAssert.h"

bool KQStringTable::Load(const char* path) {
    KQZIPFileMgrSource source;
    QorMemFile file(&source);
    if (!file.Open(path, "rb")) {
        QOR_FATAL(std::string("Failed to open file: \"") + path + "\"");
    }
    Json::Value root;
    if (!QorJsonReader(&file).Parse(root)) {
        QOR_FATAL(std::string("Failed to parse json file \"") + path + "\"");
    }
    QOR_REQUIRE(root.isObject(), "Root object format is not correct");
    const Json::Value& rows = root["objects"];
    QOR_REQUIRE(rows.isArray(), "No reward object found in file");
    const unsigned count = rows.size();
    for (unsigned i = 0; i < count; ++i) {
        const Json::Value& row = rows[i];
        if (!row.isObject()) {
            // Rows are reported counting from one: index 0 of 3 reads "1/3".
            QOR_FATAL("rewards object is not correct: " + std::to_string(i + 1) + "/" +
                      std::to_string(count));
        }
        // Key and value are both unescaped, so GetStr has to be given the unescaped key. A
        // repeated key keeps the text of its last row.
        m_mapStrings[ParseEscapeString(KQRowString(row, "key").c_str())] =
            ParseEscapeString(KQRowString(row, "value").c_str());
    }
    return true;
}

std::string KQStringTable::GetStr(const char* key) const {
    // Building a std::string from null is undefined, so null is answered first.
    if (key == nullptr) {
        return std::string();
    }
    const auto found = m_mapStrings.find(key);
    return found != m_mapStrings.end() ? found->second : std::string(key);
}
