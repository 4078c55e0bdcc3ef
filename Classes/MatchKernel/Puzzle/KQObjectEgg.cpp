#include "KQObjectEgg.h"

KQObjectEgg::KQObjectEgg(KQOBJECT_TYPE type) : KQObjectSpecial(type) {}

bool KQObjectEgg::IsEraseImmediately() const { return m_iType == 10; }
