#pragma once
// The booster item that erases every piece of the type of the object on the tapped square;
// nothing on an empty square.

#include <memory>

#include "Classes/MatchKernel/Runtime/Items/KQItem.h"

class KQItemEraseType : public KQItem {
public:
    KQItemEraseType();
    std::shared_ptr<KQItemUseResult> CreateResult(const KQCELLINDEX& cell) override;
};
