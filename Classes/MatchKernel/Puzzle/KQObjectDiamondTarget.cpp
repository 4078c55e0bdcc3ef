/*
 * Special object of fixed type 25 that always reports immediate erasing.
 */
#include "KQObjectDiamondTarget.h"

KQObjectDiamondTarget::KQObjectDiamondTarget() : KQObjectSpecial(25) {}

bool KQObjectDiamondTarget::IsEraseImmediately() const { return true; }
