#pragma once
// The balloon event as the level progression sees it: its state and the level table of the
// balloon rows.

#include "Classes/MatchKernel/Puzzle/KQLevelBalloonTableEntry.h"
#include "Classes/MatchKernel/Runtime/KQEventLogicBase.h"

class KQBalloonEventLogic : public KQEventLogicBase<LEVEL_BALLOON_TABLE_ENTRY> {};
