/*
 * Fills the package description from JSON text. LoadFile and LoadData both pass through LoadText,
 * which parses, to LoadJson, which checks the shape and sets the fields. Each of these failures
 * returns false before a field is written, so the earlier values stay.
 */
#include "KQFileConfig.h"

#include <optional>

#include "Classes/Support/ABTestManager.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

bool KQFileConfig::LoadJson(const Json::Value& root) {
    if (!root.isObject()) {
        QorLog("Parse json root failed!");
        return false;
    }
    // For group 2 the hash and url come from the member "2"; the other fields are read from the
    // root and are the same for every group.
    const Json::Value& group = root[std::to_string(ABTestManager::GetInstance()->GetGroupID())];
    if (!group.isObject()) {
        QorLog("Parse json group failed!");
        return false;
    }
    hash = group["hash"].isString() ? group["hash"].asString() : "";
    url = group["url"].isString() ? group["url"].asString() : "";
    // The type is tested before the conversion, so a version written as the text "12" reads as 0.
    version = root["version"].isInt() ? root["version"].asInt() : 0;
    minSourceVersion = root["minSourceVersion"].isInt() ? root["minSourceVersion"].asInt() : 0;
    packagename = root["packagename"].isString() ? root["packagename"].asString() : "";
    return true;
}

bool KQFileConfig::LoadData(const unsigned char* bytes, unsigned length) {
    return LoadText(reinterpret_cast<const char*>(bytes), length, "the given bytes");
}

bool KQFileConfig::LoadText(const char* text, std::size_t length, const char* source) {
    Json::Value root;
    if (!ParseJsonText(text, text + length, root, false)) {
        QorLog("Parse json failed! %s", source);
        return false;
    }
    return LoadJson(root);
}

bool KQFileConfig::LoadFile(const char* path) {
    const std::optional<std::string> bytes = engine::FileUtils::shared().readAll(path);
    // An empty file counts as a failed load and never reaches the parser.
    if (!bytes || bytes->empty()) {
        QorLog("Load file %s failed!", path);
        return false;
    }
    return LoadText(bytes->data(), bytes->size(), path);
}
