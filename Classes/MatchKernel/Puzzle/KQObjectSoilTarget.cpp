#include "KQObjectSoilTarget.h"

KQObjectSoilTarget::KQObjectSoilTarget() : KQObjectSpecial(20) {}
