#include "Classes/MatchKernel/KQOffboardManager.h"
