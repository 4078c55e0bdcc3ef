#pragma once
// Booster item types: those the progress records count.

#include "Classes/MatchKernel/KQUserDataTypes.h"
