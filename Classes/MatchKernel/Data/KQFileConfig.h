#pragma once
// The description of a data package ("game_data.json"): its content version, the oldest
// game version it suits, the application it belongs to, and, for the player's A/B group,
// the MD5 of the ZIP and where to download it.

#include <json/value.h>

#include <cstddef>
#include <string>

class KQFileConfig {
public:
    // The root must be an object with a member named by the player's group ("0" to "5")
    // that is an object; missing members read as 0 or empty. False, with a log line, else.
    bool LoadJson(const Json::Value& root);
    bool LoadData(const unsigned char* bytes, unsigned length);
    // Reads the file through the engine's file utilities.
    bool LoadFile(const char* path);

    std::string hash;
    std::string url;
    std::string packagename;
    int version = 0;
    int minSourceVersion = 0;

private:
    // A text that does not parse is logged with its source.
    bool LoadText(const char* text, std::size_t length, const char* source);
};
