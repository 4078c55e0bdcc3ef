#include "EngineReset.h"

#include <string>

#include "Alert.h"
#include "AutoreleasePool.h"
#include "Device.h"
#include "EngineFail.h"
#include "FileUtils.h"
#include "Notifier.h"
#include "Object.h"
#include "Scheduler.h"
#include "SoundEngine.h"
#include "app/Director.h"
#include "gl/GL.h"
#include "gl/GLLog.h"
#include "gl/ProgramCache.h"
#include "input/Accelerometer.h"
#include "input/KeyDispatcher.h"
#include "input/TouchDispatcher.h"
#include "nodes/Layer.h"
#include "particles/ParticleSystem.h"
#include "scenes/LoaderRegistry.h"
#include "text/TextMetrics.h"
#include "textures/FrameCache.h"
#include "textures/TextureCache.h"

namespace engine {

void purgeSharedForTests() {
    // The director first: its scenes' nodes take their entries off the scheduler. Then the
    // scheduler: it releases its targets, some of which may be in the pool too.
    Director::purgeShared();
    LoaderRegistry::purgeShared();
    Notifier::purgeShared();
    Scheduler::purgeShared();
    AutoreleasePool::purgeBase();
    FileUtils::purgeShared();
    SoundEngine::purgeShared();
    Device::clearLanguage();
    Layer::setInputHooks(Layer::dispatcherHooks());
    Alert::clearShown();
    TouchDispatcher::purgeShared();
    KeyDispatcher::purgeShared();
    Accelerometer::purgeShared();
    TextMetrics::purgeShared();
    // Frames hold textures; textures and programs make GL calls as they go, so GL goes last.
    FrameCache::purgeShared();
    TextureCache::purgeShared();
    ProgramCache::purgeShared();
    ParticleSystem::setSeedBase(0);
    GLLog::purgeShared();
    gl::purgeState();
}

void resetForTests() {
    purgeSharedForTests();
    if (const std::size_t alive = liveObjectCount(); alive != 0) {
        fail(std::to_string(alive) + " engine objects still alive after resetForTests");
    }
}

}  // namespace engine
