/*
 * Only the final egg type is erased at once.
 */
#include "KQObjectEgg.h"

#include "Classes/Base/KQTypes.h"

KQObjectEgg::KQObjectEgg(KQOBJECT_TYPE type) : KQObjectSpecial(type) {}

bool KQObjectEgg::IsEraseImmediately() const {
    return m_iType == KQOBJECT_TYPE_EGG_FINAL;
}
