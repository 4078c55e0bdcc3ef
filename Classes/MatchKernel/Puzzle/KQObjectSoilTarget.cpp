/*
 * Special object fixed to type KQOBJECT_TYPE_SOIL_TARGET, with no behaviour added here.
 */
#include "KQObjectSoilTarget.h"

#include "Classes/MatchKernel/Puzzle/KQTypes.h"

KQObjectSoilTarget::KQObjectSoilTarget() : KQObjectSpecial(KQOBJECT_TYPE_SOIL_TARGET) {}
