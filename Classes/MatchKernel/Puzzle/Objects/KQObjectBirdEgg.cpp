/*
 * Only the last bird egg type is erased at once; earlier ones stay.
 */
#include "KQObjectBirdEgg.h"

#include "Classes/Base/KQTypes.h"

KQObjectBirdEgg::KQObjectBirdEgg(KQOBJECT_TYPE type) : KQObjectSpecial(type) {}

bool KQObjectBirdEgg::IsEraseImmediately() const {
    return m_iType == KQOBJECT_TYPE_BIRD_EGG_FINAL;
}
