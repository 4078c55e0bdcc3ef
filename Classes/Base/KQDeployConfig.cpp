/*
 * Serves named texts from one JSON object that is loaded on the first read and then kept.
 * GetString calls LoadOnce, which gets the bytes from ReadSettingsFile, parses them and passes the
 * result to LoadJson. A failed load ends in LoadJson too, so the file is not tried again until
 * Reset.
 */
#include "KQDeployConfig.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kPathVariable = "KQ_DEPLOY_CONFIG";
constexpr const char* kAssetName = "config/deploy.json";

std::optional<std::string> ReadSettingsFile(std::string& source) {
    // An empty variable counts as unset. Once a path is given, a file that cannot be opened is a
    // failure and the asset is not tried instead.
    if (const char* path = std::getenv(kPathVariable); path != nullptr && *path != '\0') {
        source = path;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    source = kAssetName;
    return engine::FileUtils::shared().readAll(kAssetName);
}

}  // namespace

KQDeployConfig& KQDeployConfig::GetInstance() {
    static KQDeployConfig instance;
    return instance;
}

std::string KQDeployConfig::GetString(const char* key) {
    LoadOnce();
    // A missing key reads as null and so counts as not set, as does a number or other value that
    // is not text.
    const Json::Value& value = m_kSettings[key];
    if (!value.isString()) {
        QorLog(2, "KQDeployConfig, setting %s is not set", key);
        return "";
    }
    return value.asString();
}

void KQDeployConfig::LoadJson(const Json::Value& settings) {
    // Kept an object in each case, because GetString looks up a key in it.
    m_kSettings = settings.isObject() ? settings : Json::Value(Json::objectValue);
    m_bLoaded = true;
}

void KQDeployConfig::Reset() {
    m_kSettings = Json::Value(Json::objectValue);
    m_bLoaded = false;
}

void KQDeployConfig::LoadOnce() {
    if (m_bLoaded) {
        return;
    }
    std::string source;
    const std::optional<std::string> bytes = ReadSettingsFile(source);
    Json::Value settings;
    if (!bytes) {
        QorLog(2, "KQDeployConfig, cannot read the deployment settings %s", source.c_str());
    } else if (!ParseJsonText(*bytes, settings, true) || !settings.isObject()) {
        QorLog(2, "KQDeployConfig, the deployment settings %s are not a JSON object",
               source.c_str());
    }
    LoadJson(settings);
}
