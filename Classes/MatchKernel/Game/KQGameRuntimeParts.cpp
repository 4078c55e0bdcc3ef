/*
 * Builds the parts of the game runtime and wires them to each other. Parts reach the running game
 * through small lookup functions that fetch the runtime anew on each call, since it is still being
 * built when the parts are made. Parts needed by later ones are kept in members, and most are
 * handed on by copying the pointer, so the order of the Create calls matters: a part made too late
 * reaches its users as null. The exception is the error queue, which is connected after the parts
 * that report to it.
 */
#include "Classes/MatchKernel/Game/KQGameRuntimeParts.h"

#include <utility>
#include <vector>

#include "Classes/Intro/KQIntroManagerImpl.h"
#include "Classes/MatchKernel/Economy/Events/KQBalloonEventLogicImpl.h"
#include "Classes/MatchKernel/Economy/Events/KQBalloonLevelRuntime.h"
#include "Classes/MatchKernel/Economy/Events/KQDailyEventLogicImpl.h"
#include "Classes/MatchKernel/Economy/Events/KQEventLevelRuntime.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferManagerImpl.h"
#include "Classes/MatchKernel/Economy/Stores/KQCrystalStoreLogicImpl.h"
#include "Classes/MatchKernel/Economy/Stores/KQEventStoreLogicImpl.h"
#include "Classes/MatchKernel/Economy/Stores/KQMerchandiseLogicImpl.h"
#include "Classes/MatchKernel/Economy/Stores/KQPurchaseRecordImpl.h"
#include "Classes/MatchKernel/Economy/Stores/KQRewardLogicImpl.h"
#include "Classes/MatchKernel/Economy/Stores/KQStarterPackLogicImpl.h"
#include "Classes/MatchKernel/Economy/Stores/KQWeekendSaleLogicImpl.h"
#include "Classes/MatchKernel/Game/KQNoViewOfferScreens.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQScheduleManager.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/MatchKernel/Runtime/Session/KQAdLogicImpl.h"
#include "Classes/MatchKernel/Runtime/Session/KQInviteFriendLogicImpl.h"
#include "Classes/MatchKernel/Runtime/Session/KQLocalNotificationLogicImpl.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginRewardLogicImpl.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailManagerImpl.h"
#include "Classes/Network/KQReportedClientErr.h"
#include "Classes/Network/KQServerLog.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The parts are made while the runtime is built, so they reach it only when called, and do
// nothing once it is gone.
std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    // The cast gives null both when there is no instance and when the instance is of another kind.
    // The returned pointer also keeps the runtime alive for the length of the caller's use.
    return std::dynamic_pointer_cast<KQGameRuntimeImpl>(KQGameRuntime::GetInstance());
}

std::shared_ptr<KQSocialManager> SocialManager() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    // The manager is asked of the runtime each time and not kept here, so a manager the runtime
    // replaces is picked up on the next call.
    return runtime ? runtime->GetSocialManager() : nullptr;
}

std::shared_ptr<KQLevelRuntime> CurrentLevel() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    return runtime ? runtime->GetCurrentLevel() : nullptr;
}

// The level being played, -1 outside one.
int32_t PlayingLevelId() {
    const std::shared_ptr<KQLevelRuntime> level = CurrentLevel();
    // A level object alone is not enough: while GetInGame() is false the answer is still -1.
    return level && level->GetInGame() ? level->GetLevelId() : -1;
}

bool ServerTimeReady() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    return runtime && runtime->IsServerTimeReady();
}

int64_t ServerTime() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    // Without a runtime the time is 0, which a caller must not take for a real date;
    // ServerTimeReady is false in that case.
    return runtime ? runtime->TryGetServerTime() : 0;
}

int32_t SocialLoginState() {
    const std::shared_ptr<KQSocialManager> manager = SocialManager();
    // State 0 also stands for the case without a manager.
    return manager ? manager->GetLoginState() : 0;
}

std::string CachedUserId() {
    const std::shared_ptr<KQSocialManager> manager = SocialManager();
    return manager ? manager->GetCachedUserId() : std::string();
}

std::vector<std::string> InstalledFriendIds() {
    const std::shared_ptr<KQSocialManager> manager = SocialManager();
    return manager ? manager->GetSocialUserIds(true) : std::vector<std::string>();
}

}  // namespace

KQGameRuntimeParts::KQGameRuntimeParts(std::shared_ptr<KQSpecialOfferScreens> offerScreens)
    : m_pOfferScreens(std::move(offerScreens)) {}

std::shared_ptr<KQEventUserData> KQGameRuntimeParts::CreateEventUserData() {
    // Kept because CreateWeekEventLogic copies the pointer; it has to be made before that.
    m_pEventUserData = KQEventUserData::Create();
    return m_pEventUserData;
}

std::shared_ptr<KQSocialUserData> KQGameRuntimeParts::CreateSocialUserData() {
    return std::make_shared<KQSocialUserData>();
}

std::shared_ptr<KQPurchaseRecord> KQGameRuntimeParts::CreatePurchaseRecord() {
    // Kept for CreateCrystalStoreLogic, which copies the pointer and so must run after this.
    m_pPurchaseRecord = std::make_shared<KQPurchaseRecordImpl>();
    return m_pPurchaseRecord;
}

std::shared_ptr<KQEventStoreLogic> KQGameRuntimeParts::CreateEventStoreLogic() {
    // The function itself is passed, not its result, so the level is looked up when the store
    // logic asks and not fixed at creation, when no level is running yet.
    return std::make_shared<KQEventStoreLogicImpl>(PlayingLevelId);
}

std::shared_ptr<KQRewardLogic> KQGameRuntimeParts::CreateRewardLogic() {
    // Shared by the daily events, login rewards, starter pack, weekend sale and mail manager. Each
    // takes its own copy of the pointer when it is made, so this must come before all of them.
    m_pRewardLogic = std::make_shared<KQRewardLogicImpl>(CurrentLevel);
    return m_pRewardLogic;
}

std::shared_ptr<KQMerchandiseLogic> KQGameRuntimeParts::CreateMerchandiseLogic(
    std::shared_ptr<KQFruitStore> fruitStore) {
    return std::make_shared<KQMerchandiseLogicImpl>(std::move(fruitStore), PlayingLevelId);
}

std::shared_ptr<KQCrystalStoreLogic> KQGameRuntimeParts::CreateCrystalStoreLogic() {
    KQCrystalStoreLogicImpl::Game game;
    // Copied as it stands now; a purchase record made later would not reach this logic.
    game.purchaseRecord = m_pPurchaseRecord;
    game.executeFirstPaidReward = [] {
        if (const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime()) {
            runtime->ExecuteFirstPaidReward();
        }
    };
    game.hasHolidayEvent = [] {
        const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
        return runtime && runtime->GetLoginLogic()->HasHolidayEvent();
    };
    // The error queue is made after the store logic.
    game.reportClientErr = [this](const std::string& kind, const std::string& message) {
        // Reading the member through this at call time finds the queue once it exists, where a
        // copied pointer would stay null. Errors reported before then are dropped, and this object
        // has to outlive the store logic's use of the callback.
        if (m_pReportedClientErr) {
            m_pReportedClientErr->reportErr(kind, message);
        }
    };
    return std::make_shared<KQCrystalStoreLogicImpl>(std::move(game));
}

std::shared_ptr<KQDailyEventLogic> KQGameRuntimeParts::CreateDailyEventLogic() {
    // Without a view the reward is granted and not shown.
    m_pDailyEventLogic =
        std::make_shared<KQDailyEventLogicImpl>([rewardLogic = m_pRewardLogic](int32_t rewardId) {
            // ExecuteReward fills this list with what it granted; it is discarded here because
            // nothing displays it.
            std::vector<REWARD_TABLE_ENTRY> granted;
            rewardLogic->ExecuteReward(rewardId, granted);
        });
    return m_pDailyEventLogic;
}

std::shared_ptr<KQIntroManager> KQGameRuntimeParts::CreateIntroManager() {
    return std::make_shared<KQIntroManagerImpl>();
}

std::shared_ptr<KQWeekEventLogic> KQGameRuntimeParts::CreateWeekEventLogic() {
    // Everything but the event user data is looked up through the runtime at call time, so these
    // callbacks can be set before the social manager and the server time are available.
    KQWeekEventLogicImpl::Services services;
    services.serverTimeReady = ServerTimeReady;
    services.socialLoginState = SocialLoginState;
    services.cachedUserId = CachedUserId;
    services.installedFriendIds = InstalledFriendIds;
    services.cacheUserInfo = [](const Json::Value& accountInfos) {
        if (const std::shared_ptr<KQSocialManager> manager = SocialManager()) {
            // The account JSON is first turned into records and then cached in one call. Without a
            // manager the infos are not even parsed.
            std::vector<KQSocialUserInfo> records;
            KQSocialManager::ParseUserInfo(accountInfos, records);
            manager->CacheUserInfo(records);
        }
    };
    services.removeScheduledTask = [](const std::string& name) {
        if (const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime()) {
            runtime->GetScheduleManager()->RemoveTask(name);
        }
    };
    // The pointer is captured now, so the callback keeps returning this same object even if
    // CreateEventUserData is called again.
    services.eventUserData = [eventUserData = m_pEventUserData] { return eventUserData; };
    return std::make_shared<KQWeekEventLogicImpl>(std::move(services));
}

std::shared_ptr<KQBalloonEventLogic> KQGameRuntimeParts::CreateBalloonEventLogic() {
    // The services are given by position, so their order must follow the declaration of the
    // struct. The two id functions and the two state functions are easy to swap unnoticed.
    return std::make_shared<KQBalloonEventLogicImpl>(KQBalloonEventLogicImpl::Services{
        ServerTimeReady, SocialLoginState, CachedUserId, InstalledFriendIds});
}

std::shared_ptr<KQAdLogic> KQGameRuntimeParts::CreateAdLogic() {
    // The view manager is read once, at creation; one put in place later is not seen by this
    // logic.
    return std::make_shared<KQAdLogicImpl>(GetViewManager());
}

std::shared_ptr<KQLoginRewardLogic> KQGameRuntimeParts::CreateLoginRewardLogic() {
    // ServerTime and ServerTimeReady are passed as a pair because the time alone cannot tell a
    // missing runtime from a real value.
    return std::make_shared<KQLoginRewardLogicImpl>(
        KQLoginRewardLogicImpl::Peers{m_pRewardLogic, ServerTime, ServerTimeReady});
}

std::shared_ptr<KQInviteFriendLogic> KQGameRuntimeParts::CreateInviteFriendLogic() {
    // SocialManager is passed as a function, so the logic can be made before the manager exists
    // and fetches it when needed.
    return std::make_shared<KQInviteFriendLogicImpl>(SocialManager);
}

std::shared_ptr<KQLocalNotificationLogic> KQGameRuntimeParts::CreateLocalNotificationLogic() {
    // Takes the daily event logic as made so far, so CreateDailyEventLogic has to run first.
    return std::make_shared<KQLocalNotificationLogicImpl>(m_pDailyEventLogic);
}

std::shared_ptr<KQStarterPackLogic> KQGameRuntimeParts::CreateStarterPackLogic(
    std::shared_ptr<KQStarterPackTable> table) {
    return std::make_shared<KQStarterPackLogicImpl>(
        std::move(table), [rewardLogic = m_pRewardLogic](int32_t rewardId) {
            // The table is fetched on each call, so one that is loaded or replaced after creation
            // is still used. A missing table or an unknown reward id counts as 0; a row whose
            // m_iTargetCount is 5 gives 5.
            const std::shared_ptr<KQRewardTable> rewards = rewardLogic->GetTable();
            const REWARD_TABLE_ENTRY* row = rewards ? rewards->GetRewardById(rewardId) : nullptr;
            return row ? row->m_iTargetCount : 0;
        });
}

std::shared_ptr<KQWeekendSaleLogic> KQGameRuntimeParts::CreateWeekendSaleLogic() {
    KQWeekendSaleLogicImpl::Services services;
    // The days are read from the login logic's configuration on each call, so a changed
    // configuration shows up without remaking the sale. No runtime means an empty list, hence no
    // sale day.
    services.saleDays = [] {
        const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
        return runtime ? runtime->GetLoginLogic()->GetDynamicConfig().GetWeekendSaleDays()
                       : std::vector<int32_t>();
    };
    services.rewardLogic = m_pRewardLogic;
    services.serverTime = ServerTime;
    // With the runtime gone the request is dropped without a result to the caller.
    services.purchaseProduct = [](const std::string& productId) {
        if (const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime()) {
            runtime->PurchaseIAPProduct(productId);
        }
    };
    return std::make_shared<KQWeekendSaleLogicImpl>(std::move(services));
}

std::shared_ptr<KQSocialGameData> KQGameRuntimeParts::CreateSocialGameData() {
    // The level logic is looked up when asked for, and is null once the runtime is gone.
    return std::make_shared<KQSocialGameDataImpl>([] {
        const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
        return runtime ? runtime->GetLevelLogic() : nullptr;
    });
}

std::shared_ptr<KQMailManager> KQGameRuntimeParts::CreateMailManager() {
    // The member has the implementation's type so that CreateReportedClientErr can call
    // SetReportedClientErr on it. The icon address is read from the configuration on each call,
    // and is empty without a runtime.
    m_pMailManager = std::make_shared<KQMailManagerImpl>(KQMailManagerImpl::Peers{
        m_pRewardLogic, GetViewManager(), SocialManager, [] {
            const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
            return runtime ? runtime->GetConfigText("ICON_URL") : std::string();
        }});
    return m_pMailManager;
}

std::shared_ptr<KQServerLog> KQGameRuntimeParts::CreateServerLog() {
    return KQServerLog::Create();
}

std::shared_ptr<KQReportedClientErr> KQGameRuntimeParts::CreateReportedClientErr() {
    m_pReportedClientErr = KQReportedClientErr::Create();
    // A mail record refused before now is reported here.
    if (m_pMailManager) {
        // Only a mail manager that already exists is connected; CreateMailManager does not pick up
        // the queue itself, so it has to run before this.
        m_pMailManager->SetReportedClientErr(m_pReportedClientErr);
    }
    return m_pReportedClientErr;
}

std::shared_ptr<KQSpecialOfferManager> KQGameRuntimeParts::CreateSpecialOfferManager() {
    return std::make_shared<KQSpecialOfferManagerImpl>(
        m_pOfferScreens ? m_pOfferScreens : std::make_shared<KQNoViewOfferScreens>());
}

std::shared_ptr<KQLevelRuntime> KQGameRuntimeParts::CreateBalloonLevelRuntime() {
    return KQBalloonLevelRuntime::Create();
}

std::shared_ptr<KQLevelRuntime> KQGameRuntimeParts::CreateEventLevelRuntime() {
    return KQEventLevelRuntime::Create();
}

std::shared_ptr<KQViewManager> KQGameRuntimeParts::GetViewManager() {
    // Asked anew on each call, unlike the copies that the ad logic and the mail manager take when
    // they are made.
    return KQViewManager::GetInstance();
}

std::shared_ptr<KQSocialManager> KQGameRuntimeParts::CreateSocialManager(int32_t type,
                                                                         IStore* store) {
    // The cast does no range check, so the number must be one of the TYPE values. The result is
    // not kept here; the other parts reach the manager through the runtime.
    return KQSocialManager::Create(static_cast<KQSocialManager::TYPE>(type), store);
}
