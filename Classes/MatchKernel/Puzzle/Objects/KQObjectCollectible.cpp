/*
 * Special pieces that stay out of shuffles and report themselves as collectible.
 */
#include "KQObjectCollectible.h"

KQObjectCollectible::KQObjectCollectible(KQOBJECT_TYPE type) : KQObjectSpecial(type) {}

bool KQObjectCollectible::CanShuffle() const {
    return false;
}

bool KQObjectCollectible::IsCollectibleObject() const {
    return true;
}
