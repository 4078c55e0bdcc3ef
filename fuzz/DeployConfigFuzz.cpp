// The deployment settings file (KQDeployConfig, the file named by KQ_DEPLOY_CONFIG), read
// afresh for each input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/Base/KQDeployConfig.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The settings file, named by the variable the settings are read through.
const std::string& SettingsPath() {
    static const std::string path = [] {
        std::string file = fuzz_support::ScratchFile("deploy.json");
        setenv("KQ_DEPLOY_CONFIG", file.c_str(), 1);
        return file;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz_support::WriteFile(SettingsPath(), fuzz_support::Bytes(data, size))) {
        fuzz_support::Finding("cannot write the settings file");
    }
    KQDeployConfig& config = KQDeployConfig::GetInstance();
    config.Reset();
    config.GetString(KQDeployConfig::GAME_DATA_PASSWORD);
    config.GetString("server_key");
    return 0;
}
