#pragma once
// The deployment settings: keys, passwords and endpoints that differ between builds.
// Read once from the file named by the environment variable KQ_DEPLOY_CONFIG, else from
// "config/deploy.json" of the asset tree; a root object of named texts. Values are secrets
// as often as not: they are never logged.

#include <json/value.h>

#include <string>

class KQDeployConfig {
public:
    // Names of the settings.
    static constexpr const char* GAME_DATA_PASSWORD = "game_data_password";
    // Password of the live events' downloaded archives, shared with the event service.
    static constexpr const char* EVENT_DATA_PASSWORD = "event_data_password";
    // Key of the cipher of every game-server and analytics payload, shared with the servers.
    static constexpr const char* CONTENT_KEY = "content_key";
    // Base addresses (scheme, host, optional path; no trailing slash) of the game server and
    // the analytics server.
    static constexpr const char* SERVER_URL = "server_url";
    static constexpr const char* BI_SERVER_URL = "bi_server_url";

    static KQDeployConfig& GetInstance();

    // The setting's text; empty, with a log line naming the key, when it is not set.
    std::string GetString(const char* key);

    // Replaces the settings (tests, other front ends); a value that is not an object clears them.
    void LoadJson(const Json::Value& settings);
    // Forgets the settings, so that the next read loads the file again.
    void Reset();

private:
    KQDeployConfig() = default;
    void LoadOnce();

    bool m_bLoaded = false;
    Json::Value m_kSettings;
};
