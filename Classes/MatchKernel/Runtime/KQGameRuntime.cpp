/*
 * Holds the one shared runtime, which is null until SetInstance is called and can be replaced or
 * cleared later.
 */
#include "KQGameRuntime.h"

#include <utility>

namespace {

std::shared_ptr<KQGameRuntime>& Instance() {
    static std::shared_ptr<KQGameRuntime> instance;
    return instance;
}

}  // namespace

std::shared_ptr<KQGameRuntime> KQGameRuntime::GetInstance() {
    return Instance();
}

void KQGameRuntime::SetInstance(std::shared_ptr<KQGameRuntime> runtime) {
    Instance() = std::move(runtime);
}
