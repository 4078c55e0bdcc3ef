#pragma once
// The boss's remaining strength on an arc: the boss timer radial, from 25 % to 75 % of the
// circle. Render thread only.

#include "Classes/View/Level/ProgressGroupBossBar.h"

class ProgressGroupBossRainbow : public ProgressGroupBossBar {
public:
    static ProgressGroupBossRainbow* create(KQTargetLayer* display) {
        return engine::autoreleased(new ProgressGroupBossRainbow(display));
    }

    void AfterCreate() override;
    // 25 + (100 - p) * 0.5.
    float GetStarPercentage(float percent) const override;

private:
    explicit ProgressGroupBossRainbow(KQTargetLayer* display) : ProgressGroupBossBar(display) {}
};
