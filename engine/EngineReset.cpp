#include "EngineReset.h"

#include "Device.h"
#include "FileUtils.h"
#include "SoundEngine.h"

namespace engine {

void resetForTests() {
    FileUtils::purgeShared();
    SoundEngine::purgeShared();
    Device::clearLanguage();
}

}  // namespace engine
