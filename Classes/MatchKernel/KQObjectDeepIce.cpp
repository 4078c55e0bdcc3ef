/*
 * Fixes the type at 22; the special base clears the normal flag.
 */
#include "KQObjectDeepIce.h"

KQObjectDeepIce::KQObjectDeepIce() : KQObjectSpecial(22) {}
