/*
 * Owns the process-wide sound engine and creates the recording one on demand; replacing or purging
 * it destroys the old engine, ending references from shared().
 */
#include "SoundEngine.h"

#include "RecordingSoundEngine.h"

namespace engine {

namespace {

std::unique_ptr<SoundEngine> g_shared;

}  // namespace

SoundEngine& SoundEngine::shared() {
    if (!g_shared) {
        g_shared = std::make_unique<RecordingSoundEngine>();
    }
    return *g_shared;
}

void SoundEngine::setShared(std::unique_ptr<SoundEngine> engine) {
    g_shared = std::move(engine);
}

void SoundEngine::purgeShared() {
    g_shared.reset();
}

}  // namespace engine
