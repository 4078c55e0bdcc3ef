/*
 * Gives the diamond target type an object that is erased immediately.
 */
#include "KQObjectDiamondTarget.h"

#include "Classes/Base/KQTypes.h"

KQObjectDiamondTarget::KQObjectDiamondTarget() : KQObjectSpecial(KQOBJECT_TYPE_DIAMOND_TARGET) {}

bool KQObjectDiamondTarget::IsEraseImmediately() const {
    return true;
}
