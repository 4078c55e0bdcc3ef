#pragma once
// The collect goals of a normal level in fixed places: the span between the templates is
// always divided into four, so goal i stands in quarter i whatever the number of goals.
// Render thread only.

#include "Classes/View/Level/TargetGroupNormal.h"

class TargetGroupNormalFixed : public TargetGroupNormal {
public:
    static TargetGroupNormalFixed* create(KQTargetLayer* display) {
        return engine::autoreleased(new TargetGroupNormalFixed(display));
    }

protected:
    explicit TargetGroupNormalFixed(KQTargetLayer* display) : TargetGroupNormal(display) {}
    int GetSpanCount() const override { return 4; }
};
