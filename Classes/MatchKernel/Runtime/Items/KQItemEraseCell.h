#pragma once
// The booster item that erases the object on the tapped square (a frozen square only thaws).

#include <memory>

#include "Classes/MatchKernel/Runtime/Items/KQItem.h"

class KQItemEraseCell : public KQItem {
public:
    KQItemEraseCell();
    std::shared_ptr<KQItemUseResult> CreateResult(const KQCELLINDEX& cell) override;
};
