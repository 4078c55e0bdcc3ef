/*
 * Fixes the type at 24; the special base clears the normal flag.
 */
#include "KQObjectMole.h"

KQObjectMole::KQObjectMole() : KQObjectSpecial(24) {}
