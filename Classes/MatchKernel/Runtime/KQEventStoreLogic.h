#pragma once
// The avatar-frame store. Only what the runtime calls is declared here; the store comes with
// the economy.

#include <memory>

class KQEventStoreTable;
class KQUserData;

class KQEventStoreLogic {
public:
    virtual ~KQEventStoreLogic() = default;
    // Binds the store to the user's progress record; false when it cannot.
    virtual bool Init(std::shared_ptr<KQUserData> userData,
                      std::shared_ptr<KQEventStoreTable> table) = 0;
};
