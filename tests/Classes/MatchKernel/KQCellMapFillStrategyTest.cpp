#include "Classes/MatchKernel/KQCellMapFillStrategy.h"
