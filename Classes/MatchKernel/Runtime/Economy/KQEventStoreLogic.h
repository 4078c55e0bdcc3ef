#pragma once
// The avatar-frame store: frames bought for crystals or moongrass. The runtime and the avatar
// store call it; the logic itself is the economy's.

#include <cstdint>
#include <memory>

class KQEventStoreTable;
class KQUserData;
struct KQEVENTSTORETABLE_ENTRY;

class KQEventStoreLogic {
public:
    virtual ~KQEventStoreLogic() = default;
    // Binds the store to the user's progress record; false when it cannot.
    virtual bool Init(std::shared_ptr<KQUserData> userData,
                      std::shared_ptr<KQEventStoreTable> table) = 0;
    // The player can pay the frame (a price below 1 never); false for a null row.
    virtual bool CanAfford(const KQEVENTSTORETABLE_ENTRY* row) const = 0;
    virtual bool CanAfford(int32_t id) const = 0;
    // Charges the frame's price and adds it to the frames bought; nothing for a null row.
    virtual void ExecutePrice(const KQEVENTSTORETABLE_ENTRY* row) = 0;
    // Buys the frame of the id; false, with nothing changed, for an unknown id or when the
    // player cannot pay.
    virtual bool ExecuteBuy(int32_t id) = 0;
};
