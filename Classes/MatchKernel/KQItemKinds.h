#pragma once
// The five booster items. The erasures go through the level, which counts a step for each;
// the plus and calming items go to the board controller directly.

#include <memory>

#include "Classes/MatchKernel/KQItem.h"

// Erases the object on the tapped square (a frozen square only thaws).
class KQItemEraseCell : public KQItem {
public:
    KQItemEraseCell();
    std::shared_ptr<KQItemUseResult> CreateResult(const KQCELLINDEX& cell) override;
};

// Erases the tapped square's row.
class KQItemEraseRow : public KQItem {
public:
    KQItemEraseRow();
    std::shared_ptr<KQItemUseResult> CreateResult(const KQCELLINDEX& cell) override;
};

// Erases every piece of the type of the object on the tapped square; nothing on an empty
// square.
class KQItemEraseType : public KQItem {
public:
    KQItemEraseType();
    std::shared_ptr<KQItemUseResult> CreateResult(const KQCELLINDEX& cell) override;
};

// Adds 1 to every calm target piece; the square is not used.
class KQItemPlusObject : public KQItem {
public:
    KQItemPlusObject();
    bool IsNeedUseTarget() const override;
    std::shared_ptr<KQItemUseResult> CreateResult(const KQCELLINDEX& cell) override;
};

// Calms every angry object; the square is not used.
class KQItemHappyObject : public KQItem {
public:
    KQItemHappyObject();
    bool IsNeedUseTarget() const override;
    std::shared_ptr<KQItemUseResult> CreateResult(const KQCELLINDEX& cell) override;
};
