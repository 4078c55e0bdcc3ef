/*
 * Fixes the type at 13; the special base clears the normal flag.
 */
#include "KQObjectTortoise.h"

KQObjectTortoise::KQObjectTortoise() : KQObjectSpecial(13) {}
