/*
 * Builds key and value files as JSON text and sets the device language before a test runs.
 */
#include "LocalizationFixture.h"

#include <json/value.h>

#include "engine/Device.h"
#include "libQorSDK/core/internal/QorJsonText.h"

namespace testing_support {

std::string KeyValueText(const std::vector<std::pair<std::string, std::string>>& rows) {
    Json::Value root;
    // Assigned up front so that "objects" is an empty array, not missing, when there are no rows.
    Json::Value& objects = root["objects"] = Json::Value(Json::arrayValue);
    for (const auto& [key, value] : rows) {
        Json::Value row;
        row["key"] = key;
        row["value"] = value;
        objects.append(row);
    }
    return StyledJsonText(root);
}

void LocalizationFixture::SetUp() {
    DataPackageFixture::SetUp();
    engine::Device::setLanguage(0);
}

}  // namespace testing_support
