/*
 * Fixes the type at 23; the special base clears the normal flag.
 */
#include "KQObjectDiamondHole.h"

KQObjectDiamondHole::KQObjectDiamondHole() : KQObjectSpecial(23) {}
