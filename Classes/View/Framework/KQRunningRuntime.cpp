/*
 * The result shares ownership, so the runtime outlives the caller's use.
 */
#include "KQRunningRuntime.h"

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"

std::shared_ptr<KQGameRuntimeImpl> KQRunningRuntime() {
    return std::dynamic_pointer_cast<KQGameRuntimeImpl>(KQGameRuntime::GetInstance());
}
