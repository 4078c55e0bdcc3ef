// The factories of the managers of this library. Compiled into each program that links the
// library (not into the library itself), since the linker would drop registrar objects that
// nothing refers to.

#include "Classes/Social/KQSocialManagerEmpty.h"
#include "Classes/Social/KQSocialManagerProxy.h"

namespace {

const KQSocialManager::TypeRegister kEmpty(KQSocialManager::kTypeEmpty, [](IStore* store) {
    return std::make_shared<KQSocialManagerEmpty>(store);
});

const KQSocialManager::TypeRegister kProxy(KQSocialManager::kTypeProxy, [](IStore* store) {
    return std::make_shared<KQSocialManagerProxy>(store);
});

}  // namespace
