/*
 * Puts an enciphered ZIP and its JSON description into the asset tree. SetUp stores the password
 * in the deployment settings and packageBytes enciphers with the same constant, so the two must
 * stay in step. installPackage then ties the pair together by writing the archive's MD5 into the
 * description.
 */
#include "DataPackageFixture.h"

#include <json/value.h>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/MatchKernel/Data/KQZipFileMan.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Support/ABTestManager.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/ZipBuilder.h"

namespace testing_support {

void DataPackageFixture::SetUp() {
    EngineFixture::SetUp();
    Json::Value settings;
    settings[KQDeployConfig::GAME_DATA_PASSWORD] = kPassword;
    KQDeployConfig::GetInstance().LoadJson(settings);
}

std::string DataPackageFixture::installPackage(const std::map<std::string, std::string>& entries,
                                               int version, const std::string& packageName) {
    const std::string bytes = packageBytes(entries);
    // Taken over the finished, enciphered archive, because those are the bytes stored as
    // game_data.zip.
    const std::string hash = QorCrypto::CalcMD5(bytes);
    asset("origin/game_data.zip", bytes);
    // An empty package name means the running app's own; passing another one describes a package
    // made for a different app.
    asset("origin/game_data.json",
          description(hash, version,
                      packageName.empty() ? KQPlatformUtil::GetPackageName() : packageName));
    // Comes after both files are written, so that a manager starting afresh finds the new pair.
    KQZIPFileMgr::Purge();
    return hash;
}

std::string DataPackageFixture::description(const std::string& hash, int version,
                                            const std::string& packageName, int minSourceVersion) {
    Json::Value root;
    root["version"] = version;
    root["minSourceVersion"] = minSourceVersion;
    root["packagename"] = packageName;
    // A reference into root, so the assignments below fill root itself. The key is the group at
    // the time of the call, as text: group 3 gives "3".
    Json::Value& group = root[std::to_string(ABTestManager::GetInstance()->GetGroupID())];
    group["hash"] = hash;
    group["url"] = "http://127.0.0.1/game_data.zip";
    return StyledJsonText(root);
}

std::string DataPackageFixture::packageBytes(const std::map<std::string, std::string>& entries) {
    ZipBuilder builder;
    for (const auto& [name, bytes] : entries) {
        builder.add(name, bytes);
    }
    return builder.password(kPassword).bytes();
}

}  // namespace testing_support
