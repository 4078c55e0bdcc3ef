#include "KQObjectPolarBear.h"

KQObjectPolarBear::KQObjectPolarBear() : KQObjectSpecial(28) {}

std::shared_ptr<KQObjectPolarBear> KQObjectPolarBear::GetAsPolarBear() {
    return std::static_pointer_cast<KQObjectPolarBear>(shared_from_this());
}
