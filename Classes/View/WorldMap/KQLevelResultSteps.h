#pragma once
// Steps the two level result dialogs share: the level they show and its name on the mission
// or level label. Render thread only.

#include <memory>

class KQLabel;
class KQLevelRuntime;

// The runtime's current level; fatal "current level is null" without one.
std::shared_ptr<KQLevelRuntime> KQRequireResultLevel();
// A roadblock level shows "Roadblock %d-%d" (shown id, mission) on the mission label, any
// other level its name on the level label; the other label is hidden.
void KQShowLevelName(const KQLevelRuntime& level, KQLabel* missionLabel, KQLabel* levelLabel);
