#pragma once
// The balloon event as the level progression sees it: its state and the level table of the
// balloon rows.

#include "Classes/MatchKernel/KQEventLogicBase.h"
#include "Classes/MatchKernel/KQLevelBalloonTableEntry.h"

class KQBalloonEventLogic : public KQEventLogicBase<LEVEL_BALLOON_TABLE_ENTRY> {};
