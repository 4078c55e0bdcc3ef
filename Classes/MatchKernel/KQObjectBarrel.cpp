/*
 * Fixes the type at 11; the special base clears the normal flag.
 */
#include "KQObjectBarrel.h"

KQObjectBarrel::KQObjectBarrel() : KQObjectSpecial(11) {}
