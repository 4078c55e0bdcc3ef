#pragma once
// The avatar-frame store over the event-store table: checks that the player can pay a frame in
// crystals or moongrass, charges it, adds the frame to the frames bought and reports the
// purchase. Main thread only.
//
//   auto store = std::make_shared<KQEventStoreLogicImpl>(playingLevelId);
//   store->Init(userData, eventStoreTable);
//   store->ExecuteBuy(3);

#include <functional>
#include <memory>

#include "Classes/MatchKernel/Runtime/Economy/KQEventStoreLogic.h"

class KQEventStoreLogicImpl : public KQEventStoreLogic {
public:
    // The id of the level being played, -1 outside one (for the analytics).
    using PlayingLevelId = std::function<int32_t()>;

    explicit KQEventStoreLogicImpl(PlayingLevelId playingLevelId);

    bool Init(std::shared_ptr<KQUserData> userData,
              std::shared_ptr<KQEventStoreTable> table) override;
    // Price type "crystal" is paid in crystals, any other in moongrass.
    bool CanAfford(const KQEVENTSTORETABLE_ENTRY* row) const override;
    bool CanAfford(int32_t id) const override;
    void ExecutePrice(const KQEVENTSTORETABLE_ENTRY* row) override;
    bool ExecuteBuy(int32_t id) override;

private:
    // The row of the id; null, logged, for an unknown id or before Init.
    const KQEVENTSTORETABLE_ENTRY* RowOf(int32_t id) const;

    PlayingLevelId m_kPlayingLevelId;
    std::shared_ptr<KQUserData> m_pUserData;
    std::shared_ptr<KQEventStoreTable> m_pTable;
};
