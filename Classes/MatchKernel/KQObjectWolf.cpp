#include "KQObjectWolf.h"

KQObjectWolf::KQObjectWolf() : KQObjectSpecial(18) {}

std::shared_ptr<KQObjectWolf> KQObjectWolf::GetAsWolf() {
    return std::static_pointer_cast<KQObjectWolf>(shared_from_this());
}

std::shared_ptr<IOffboardObject> KQObjectWolf::GetAsOffboardObject() { return GetAsWolf(); }
