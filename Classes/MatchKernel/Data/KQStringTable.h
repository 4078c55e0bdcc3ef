#pragma once
// Extra texts of the game ("tables/string.json"): a root object whose "objects" array holds
// rows {"key", "value"}. Keys and values have their backslash escapes resolved ("\n" becomes
// a newline); a later row with the same key replaces the text. Not adjustable.

#include <map>
#include <string>

class KQStringTable {
public:
    // Reads the data package entry; every defect of the file stops the process. Returns true.
    bool Load(const char* path);
    // The text of the key, or the key itself when it is missing.
    std::string GetStr(const char* key) const;

private:
    std::map<std::string, std::string> m_mapStrings;
};
