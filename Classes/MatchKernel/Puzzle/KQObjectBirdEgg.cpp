/*
 * Special object that reports immediate erasing only when created with type 17.
 */
#include "KQObjectBirdEgg.h"

KQObjectBirdEgg::KQObjectBirdEgg(KQOBJECT_TYPE type) : KQObjectSpecial(type) {}

bool KQObjectBirdEgg::IsEraseImmediately() const { return m_iType == 17; }
