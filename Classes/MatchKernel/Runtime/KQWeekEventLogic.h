#pragma once
// The weekend event (the weekly tournament) as the level progression sees it: its state and
// the level table of the week rows.

#include "Classes/MatchKernel/Puzzle/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Runtime/KQEventLogicBase.h"

class KQWeekEventLogic : public KQEventLogicBase<LEVEL_EVENT_TABLE_ENTRY> {};
