#pragma once
// The booster item that calms every angry object; the square is not used.

#include <memory>

#include "Classes/MatchKernel/Runtime/Items/KQItem.h"

class KQItemHappyObject : public KQItem {
public:
    KQItemHappyObject();
    bool IsNeedUseTarget() const override;
    std::shared_ptr<KQItemUseResult> CreateResult(const KQCELLINDEX& cell) override;
};
