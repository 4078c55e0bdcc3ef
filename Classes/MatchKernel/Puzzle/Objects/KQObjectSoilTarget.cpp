/*
 * Only fixes the type; all behaviour comes from the special base.
 */
#include "KQObjectSoilTarget.h"

#include "Classes/Base/KQTypes.h"

KQObjectSoilTarget::KQObjectSoilTarget() : KQObjectSpecial(KQOBJECT_TYPE_SOIL_TARGET) {}
