/*
 * Answers as a squirt gun whatever type it is given.
 */
#include "KQObjectSquirtGun.h"

KQObjectSquirtGun::KQObjectSquirtGun(KQOBJECT_TYPE type) : KQObjectSpecial(type) {}

bool KQObjectSquirtGun::IsSquirtGunObject() const {
    return true;
}
