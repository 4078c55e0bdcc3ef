#pragma once
// Makes the parts of the game runtime that come with other subsystems (economy, session
// services, social data, server logs, the view manager). The runtime asks for each part once,
// while it is built, in the order of its members, so that session objects register in that
// order; the social manager is asked for during start-up. The game supplies the real parts,
// tests recording fakes.
//
//   KQGameRuntimeImpl::SetParts(std::make_shared<GameParts>());
//   auto runtime = KQGameRuntimeImpl::GetInstance();

#include <cstdint>
#include <memory>

class IStore;
class KQAdLogic;
class KQBalloonEventLogic;
class KQCrystalStoreLogic;
class KQDailyEventLogic;
class KQEventStoreLogic;
class KQEventUserData;
class KQFruitStore;
class KQIntroManager;
class KQInviteFriendLogic;
class KQLocalNotificationLogic;
class KQLevelRuntime;
class KQLoginRewardLogic;
class KQMailManager;
class KQMerchandiseLogic;
class KQPurchaseRecord;
class KQReportedClientErr;
class KQRewardLogic;
class KQServerLog;
class KQSocialGameData;
class KQSocialManager;
class KQSocialUserData;
class KQSpecialOfferManager;
class KQStarterPackLogic;
class KQStarterPackTable;
class KQViewManager;
class KQWeekEventLogic;
class KQWeekendSaleLogic;

class KQRuntimeParts {
public:
    virtual ~KQRuntimeParts() = default;

    // In the order the runtime asks for them.
    virtual std::shared_ptr<KQEventUserData> CreateEventUserData() = 0;
    virtual std::shared_ptr<KQSocialUserData> CreateSocialUserData() = 0;
    virtual std::shared_ptr<KQPurchaseRecord> CreatePurchaseRecord() = 0;
    virtual std::shared_ptr<KQEventStoreLogic> CreateEventStoreLogic() = 0;
    virtual std::shared_ptr<KQRewardLogic> CreateRewardLogic() = 0;
    // Over the runtime's fruit store.
    virtual std::shared_ptr<KQMerchandiseLogic> CreateMerchandiseLogic(
        std::shared_ptr<KQFruitStore> fruitStore) = 0;
    virtual std::shared_ptr<KQCrystalStoreLogic> CreateCrystalStoreLogic() = 0;
    virtual std::shared_ptr<KQDailyEventLogic> CreateDailyEventLogic() = 0;
    // Null while the game has no tutorials.
    virtual std::shared_ptr<KQIntroManager> CreateIntroManager() = 0;
    virtual std::shared_ptr<KQWeekEventLogic> CreateWeekEventLogic() = 0;
    virtual std::shared_ptr<KQBalloonEventLogic> CreateBalloonEventLogic() = 0;
    virtual std::shared_ptr<KQAdLogic> CreateAdLogic() = 0;
    virtual std::shared_ptr<KQLoginRewardLogic> CreateLoginRewardLogic() = 0;
    virtual std::shared_ptr<KQInviteFriendLogic> CreateInviteFriendLogic() = 0;
    virtual std::shared_ptr<KQLocalNotificationLogic> CreateLocalNotificationLogic() = 0;
    // Over the runtime's starter-pack table.
    virtual std::shared_ptr<KQStarterPackLogic> CreateStarterPackLogic(
        std::shared_ptr<KQStarterPackTable> table) = 0;
    virtual std::shared_ptr<KQWeekendSaleLogic> CreateWeekendSaleLogic() = 0;
    virtual std::shared_ptr<KQSocialGameData> CreateSocialGameData() = 0;
    virtual std::shared_ptr<KQMailManager> CreateMailManager() = 0;
    virtual std::shared_ptr<KQServerLog> CreateServerLog() = 0;
    virtual std::shared_ptr<KQReportedClientErr> CreateReportedClientErr() = 0;
    virtual std::shared_ptr<KQSpecialOfferManager> CreateSpecialOfferManager() = 0;
    // A level runtime of the balloon event and of the weekend event, not initialised.
    virtual std::shared_ptr<KQLevelRuntime> CreateBalloonLevelRuntime() = 0;
    virtual std::shared_ptr<KQLevelRuntime> CreateEventLevelRuntime() = 0;
    // The view manager of the process; null while there is no view (a headless run).
    virtual std::shared_ptr<KQViewManager> GetViewManager() = 0;

    // Start-up: the social manager of a registered type over its store (not owned); null for
    // a type that is not registered.
    virtual std::shared_ptr<KQSocialManager> CreateSocialManager(int32_t type, IStore* store) = 0;
};
