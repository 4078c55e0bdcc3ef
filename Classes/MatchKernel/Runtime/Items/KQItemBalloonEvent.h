#pragma once
// A balloon-event level's item: its stock is the balloon-item count of the main progress
// record (none when the item's user data is another record).

#include <cstdint>
#include <memory>

#include "Classes/MatchKernel/Runtime/Items/KQItemDecorator.h"

class KQUserData;

class KQItemBalloonEvent : public KQItemDecorator {
public:
    explicit KQItemBalloonEvent(std::shared_ptr<KQItem> inner);

    bool IsBalloonEventItem() const override;
    int32_t GetCount() override;

protected:
    void OnUsed() override;

private:
    // The main progress record behind the user data, or null.
    std::shared_ptr<KQUserData> GetMainUserData() const;
};
