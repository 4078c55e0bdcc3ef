#pragma once
// A week-event level's item: its stock is the count the level row grants, spent in the
// level.

#include <cstdint>
#include <memory>

#include "Classes/MatchKernel/Runtime/Items/KQItemDecorator.h"

class KQItemWeekEvent : public KQItemDecorator {
public:
    KQItemWeekEvent(std::shared_ptr<KQItem> inner, int32_t count);

    bool IsWeekEventItem() const override;
    int32_t GetCount() override;

protected:
    void OnUsed() override;

private:
    int32_t m_iCount;
};
