#pragma once
// The key and value table of deployment texts ("tables/game_cfg.json" in the data package):
// server endpoints, the ad interval and the like. A later row with the same key replaces the
// earlier value. Every defect of the file stops the process.
//
//   table.Load("tables/game_cfg.json");
//   const char* url = table.GetServerURL();

#include <map>
#include <string>

class KQGameCfgTable {
public:
    // Fills the map from the file; returns true (a failure is fatal).
    bool Load(const char* path);

    // The value, or "" when the key is missing; valid until the next Load.
    const char* GetValue(const char* key) const;
    // atoi of the value (clamped to the int range); 0 when it is missing or empty.
    int GetValueAsInt(const char* key) const;

    // GetValue of "SERVER_URL" and of "BI_SERVER_URL".
    const char* GetServerURL() const;
    const char* GetBIServerURL() const;

private:
    std::map<std::string, std::string> m_mapValues;
};
