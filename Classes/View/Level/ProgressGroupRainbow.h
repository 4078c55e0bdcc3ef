#pragma once
// The progress of a normal level on an arc: a radial timer from 22.4 % to 62.4 % of the
// circle, the stars standing on the arc at radius 50 about the progress node. Render thread
// only.

#include "Classes/View/Level/ProgressGroupBar.h"

class ProgressGroupRainbow : public ProgressGroupBar {
public:
    static ProgressGroupRainbow* create(KQTargetLayer* display) {
        return engine::autoreleased(new ProgressGroupRainbow(display));
    }

    void AfterCreate() override;
    void CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) override;
    // 22.4 + p / star value 4 * 40.
    float GetStarPercentage(float percent) const override;

protected:
    explicit ProgressGroupRainbow(KQTargetLayer* display) : ProgressGroupBar(display) {}
};
