#pragma once
// The booster item that adds 1 to every calm target piece; the square is not used.

#include <memory>

#include "Classes/MatchKernel/Runtime/Items/KQItem.h"

class KQItemPlusObject : public KQItem {
public:
    KQItemPlusObject();
    bool IsNeedUseTarget() const override;
    std::shared_ptr<KQItemUseResult> CreateResult(const KQCELLINDEX& cell) override;
};
