#pragma once
// The common part of the event-level items: an item of the inner item's type that acts on
// the board as the inner item does, but keeps its own stock. It never consumes the player's
// items nor adds to the level's use counts, and it does not recover over time (a constant
// 10000 seconds stands for never).

#include <memory>

#include "Classes/MatchKernel/Runtime/Items/KQItem.h"

class KQItemDecorator : public KQItem {
public:
    static constexpr int32_t kNoRecoverSeconds = 10000;

    // Fatal without an inner item ("Inner item must be valid!").
    explicit KQItemDecorator(std::shared_ptr<KQItem> inner);

    KQITEM_TYPES GetType() const override;
    bool Init(const std::weak_ptr<KQLevelRuntimeBase>& level,
              const std::shared_ptr<KQUserDataBase>& userData, bool enabled,
              const std::shared_ptr<const KQITEM_ENTRY>& entry) override;
    bool IsNeedUseTarget() const override;
    bool IsEnabled() const override;
    std::shared_ptr<KQLevelRuntimeBase> GetLevel() const override;
    std::shared_ptr<KQUserDataBase> GetUserData() const override;
    std::shared_ptr<KQItemUseResult> CreateResult(const KQCELLINDEX& cell) override;

    // 10000 while out of stock, else 0.
    int32_t GetSecondsToNextCount() override;
    int32_t GetTotalRecoverSeconds() const override;

    // The inner item's board result, then OnUsed; the failure result, with nothing taken,
    // when CanUse fails or the board had nothing to act on.
    std::shared_ptr<const KQItemUseResult> Use(const KQCELLINDEX& cell) override;

protected:
    // Takes one from the decorator's own stock.
    virtual void OnUsed() = 0;

private:
    std::shared_ptr<KQItem> m_pInner;
};
