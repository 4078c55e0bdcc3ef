/*
 * Fixes the type at 21; the special base clears the normal flag.
 */
#include "KQObjectIce.h"

KQObjectIce::KQObjectIce() : KQObjectSpecial(21) {}
