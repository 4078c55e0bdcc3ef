/*
 * Holds a message back until the game runtime exists and reports its user as initialised.
 */
#include "KQMessageUserShouldInited.h"

#include <memory>

#include "Classes/MatchKernel/KQGameRuntime.h"

bool KQMessageUserShouldInited::ReadyForHandle() {
    std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime && runtime->IsUserInited();
}
