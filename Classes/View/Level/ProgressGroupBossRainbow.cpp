/*
 * Bends the boss bar into an arc: the inherited timer turns radial, and 30 percent collected put
 * it at 60.
 */
#include "ProgressGroupBossRainbow.h"

#include "engine/nodes/ProgressNode.h"
#include "engine/nodes/Sprite.h"

void ProgressGroupBossRainbow::AfterCreate() {
    ProgressGroupBossBar::AfterCreate();
    MakeRadial(m_pBossTimer.get(), m_pStarProgressSprite->anchor());
}

float ProgressGroupBossRainbow::GetStarPercentage(float percent) const {
    return 25 + (100 - percent) * 0.5f;
}
