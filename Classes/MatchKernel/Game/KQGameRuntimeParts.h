#pragma once
// The game's own runtime parts: the economy, the session services, the live events, the social
// data and the network managers, each given the running game's services. The tutorials, the
// view manager and the special offers' screens come with the interface: without them the intro
// manager and the view manager are null and the special offers have no screens to show (each
// call is logged). The view
// manager is the one the view put in place before the runtime is made. A program
// using these parts links social_networks too, which brings the network managers' factories.
//
//   KQGameRuntimeImpl::SetParts(std::make_shared<KQGameRuntimeParts>());
//   auto runtime = KQGameRuntimeImpl::GetInstance();

#include <memory>

#include "Classes/MatchKernel/Runtime/Core/KQRuntimeParts.h"

class KQDailyEventLogic;
class KQMailManagerImpl;
class KQSpecialOfferScreens;

class KQGameRuntimeParts : public KQRuntimeParts {
public:
    // The screens the special offers show on; null: none (each call is logged).
    explicit KQGameRuntimeParts(std::shared_ptr<KQSpecialOfferScreens> offerScreens = nullptr);

    std::shared_ptr<KQEventUserData> CreateEventUserData() override;
    std::shared_ptr<KQSocialUserData> CreateSocialUserData() override;
    std::shared_ptr<KQPurchaseRecord> CreatePurchaseRecord() override;
    std::shared_ptr<KQEventStoreLogic> CreateEventStoreLogic() override;
    std::shared_ptr<KQRewardLogic> CreateRewardLogic() override;
    std::shared_ptr<KQMerchandiseLogic> CreateMerchandiseLogic(
        std::shared_ptr<KQFruitStore> fruitStore) override;
    std::shared_ptr<KQCrystalStoreLogic> CreateCrystalStoreLogic() override;
    std::shared_ptr<KQDailyEventLogic> CreateDailyEventLogic() override;
    std::shared_ptr<KQIntroManager> CreateIntroManager() override;
    std::shared_ptr<KQWeekEventLogic> CreateWeekEventLogic() override;
    std::shared_ptr<KQBalloonEventLogic> CreateBalloonEventLogic() override;
    std::shared_ptr<KQAdLogic> CreateAdLogic() override;
    std::shared_ptr<KQLoginRewardLogic> CreateLoginRewardLogic() override;
    std::shared_ptr<KQInviteFriendLogic> CreateInviteFriendLogic() override;
    std::shared_ptr<KQLocalNotificationLogic> CreateLocalNotificationLogic() override;
    std::shared_ptr<KQStarterPackLogic> CreateStarterPackLogic(
        std::shared_ptr<KQStarterPackTable> table) override;
    std::shared_ptr<KQWeekendSaleLogic> CreateWeekendSaleLogic() override;
    std::shared_ptr<KQSocialGameData> CreateSocialGameData() override;
    std::shared_ptr<KQMailManager> CreateMailManager() override;
    std::shared_ptr<KQServerLog> CreateServerLog() override;
    std::shared_ptr<KQReportedClientErr> CreateReportedClientErr() override;
    std::shared_ptr<KQSpecialOfferManager> CreateSpecialOfferManager() override;
    std::shared_ptr<KQLevelRuntime> CreateBalloonLevelRuntime() override;
    std::shared_ptr<KQLevelRuntime> CreateEventLevelRuntime() override;
    // The view's manager once the view put it in place (KQViewManager::GetInstance); null in a
    // headless run.
    std::shared_ptr<KQViewManager> GetViewManager() override;
    std::shared_ptr<KQSocialManager> CreateSocialManager(int32_t type, IStore* store) override;

private:
    std::shared_ptr<KQSpecialOfferScreens> m_pOfferScreens;
    // Made here and handed to later parts.
    std::shared_ptr<KQEventUserData> m_pEventUserData;
    std::shared_ptr<KQPurchaseRecord> m_pPurchaseRecord;
    std::shared_ptr<KQRewardLogic> m_pRewardLogic;
    std::shared_ptr<KQDailyEventLogic> m_pDailyEventLogic;
    std::shared_ptr<KQMailManagerImpl> m_pMailManager;
    std::shared_ptr<KQReportedClientErr> m_pReportedClientErr;
};
