#include "EngineReset.h"

#include <string>

#include "AutoreleasePool.h"
#include "Device.h"
#include "EngineFail.h"
#include "FileUtils.h"
#include "Object.h"
#include "Scheduler.h"
#include "SoundEngine.h"

namespace engine {

void purgeSharedForTests() {
    // The scheduler first: it releases its targets, some of which may be in the pool too.
    Scheduler::purgeShared();
    AutoreleasePool::purgeBase();
    FileUtils::purgeShared();
    SoundEngine::purgeShared();
    Device::clearLanguage();
}

void resetForTests() {
    purgeSharedForTests();
    if (const std::size_t alive = liveObjectCount(); alive != 0) {
        fail(std::to_string(alive) + " engine objects still alive after resetForTests");
    }
}

}  // namespace engine
