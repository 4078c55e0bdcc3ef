#pragma once
// A data package (DataPackageFixture) for code that asks STR for texts: the localization
// starts afresh and the device reports english unless a test sets another language.
//
//   installPackage({{"tables/locale/english.json", KeyValueText({{"d", "d"}})}});
//   engine::Device::setLanguage(7);

#include <string>
#include <utility>
#include <vector>

#include "support/Data/DataPackageFixture.h"

namespace testing_support {

// The text of a key and value file: {"objects": [{"key": ..., "value": ...}, ...]}.
std::string KeyValueText(const std::vector<std::pair<std::string, std::string>>& rows);

class LocalizationFixture : public DataPackageFixture {
protected:
    void SetUp() override;
};

}  // namespace testing_support
