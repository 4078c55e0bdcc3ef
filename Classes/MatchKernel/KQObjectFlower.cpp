/*
 * Fixes the type at 7; the special base clears the normal flag.
 */
#include "KQObjectFlower.h"

KQObjectFlower::KQObjectFlower() : KQObjectSpecial(7) {}
