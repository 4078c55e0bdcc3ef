/*
 * Marks every derived object as not normal and gives typed access to it.
 */
#include "KQObjectSpecial.h"

KQObjectSpecial::KQObjectSpecial(KQOBJECT_TYPE type) : KQObject(type) { m_bIsNormal = false; }

std::shared_ptr<KQObjectSpecial> KQObjectSpecial::GetAsSpecial() {
    return std::static_pointer_cast<KQObjectSpecial>(shared_from_this());
}
