#pragma once
// The booster item that erases the tapped square's row.

#include <memory>

#include "Classes/MatchKernel/Runtime/Items/KQItem.h"

class KQItemEraseRow : public KQItem {
public:
    KQItemEraseRow();
    std::shared_ptr<KQItemUseResult> CreateResult(const KQCELLINDEX& cell) override;
};
