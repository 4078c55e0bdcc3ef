/*
 * Special object of a given type, erased immediately only as KQOBJECT_TYPE_EGG_FINAL.
 */
#include "KQObjectEgg.h"

#include "Classes/MatchKernel/Puzzle/KQTypes.h"

KQObjectEgg::KQObjectEgg(KQOBJECT_TYPE type) : KQObjectSpecial(type) {}

bool KQObjectEgg::IsEraseImmediately() const {
    return m_iType == KQOBJECT_TYPE_EGG_FINAL;
}
