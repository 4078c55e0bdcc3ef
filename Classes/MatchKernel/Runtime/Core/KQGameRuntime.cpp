#include "KQGameRuntime.h"

#include <utility>

#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"

namespace {

// Never destroyed: the runtime lives as long as the process, and torn down at the exit it
// would run after the singletons it closes (the database handler among them) are gone. Every
// write it made is already stored.
std::shared_ptr<KQGameRuntime>& Instance() {
    static auto* const instance = new std::shared_ptr<KQGameRuntime>();
    return *instance;
}

}  // namespace

std::shared_ptr<KQGameRuntime> KQGameRuntime::GetInstance() {
    return Instance();
}

void KQGameRuntime::SetInstance(std::shared_ptr<KQGameRuntime> runtime) {
    Instance() = std::move(runtime);
}

void KQGameRuntime::ShowObstacleLevelReady() const {
    if (KQWorldMapLayerBase* worldMap = GetWorldMapLayer()) {
        worldMap->showObstacleLevelReady();
    }
}
