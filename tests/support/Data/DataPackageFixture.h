#pragma once
// A fresh engine (EngineFixture) with a data package: the app's own "game_data.zip" and
// "game_data.json" in the asset tree, enciphered with a test password that the deployment
// settings carry. The package manager starts afresh in each test.
//
//   installPackage({{"tables/locale/english.json", "{...}"}});
//   QorMemFile file(&source);  // a KQZIPFileMgrSource
//   file.Open("tables/locale/english.json", "rb");

#include <map>
#include <string>

#include "support/Engine/EngineFixture.h"

namespace testing_support {

class DataPackageFixture : public EngineFixture {
protected:
    static constexpr const char* kPassword = "test-pack-pw";

    void SetUp() override;

    // Writes the app's own pair into the asset tree ("origin/"); returns the ZIP's MD5.
    std::string installPackage(const std::map<std::string, std::string>& entries, int version = 1,
                               const std::string& packageName = "");
    // The description text of a package: version, packagename and, for the player's
    // group, the hash and a url.
    static std::string description(const std::string& hash, int version,
                                   const std::string& packageName, int minSourceVersion = 0);
    static std::string packageBytes(const std::map<std::string, std::string>& entries);
};

}  // namespace testing_support
