#pragma once
// The crystal store's logic. A finished store purchase grants its crystals once per
// transaction id: the crystals, the crystal log and the purchase record go into the local
// database in one transaction, so a process killed in between grants nothing and the store's
// re-delivery grants once. A transaction already granted, or a product without a row of the
// store group and platform, grants nothing and reports no analytics (the unknown product is
// left unrecorded, so it is granted once the table has its row again).
//
// The holiday sale (KQCrystalStoreLogicHoliday.cpp) asks the game server at the moments of
// KQHOLIDAY_EVENT_TRIGGER, fetches the sale's pictures, opens it and raises
// m_kHolidayReadySignal.
//
//   auto logic = std::make_shared<KQCrystalStoreLogicImpl>(game);
//   logic->Init(userData, crystalStore);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Economy/Events/KQHolidayEvent.h"
#include "Classes/MatchKernel/Runtime/Core/IGameSession.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"

class KQHolidayEventData;
class KQHolidayInfo;
class KQPurchaseRecord;

class KQCrystalStoreLogicImpl : public KQCrystalStoreLogic,
                                public IGameSession,
                                public std::enable_shared_from_this<KQCrystalStoreLogicImpl> {
public:
    // What the logic needs of the game around it.
    struct Game {
        std::shared_ptr<KQPurchaseRecord> purchaseRecord;
        // KQGameRuntime::ExecuteFirstPaidReward with an empty callback.
        std::function<void()> executeFirstPaidReward;
        // The login's server configuration announced a holiday sale.
        std::function<bool()> hasHolidayEvent;
        // The client error queue's reportErr (kind, message).
        std::function<void(const std::string&, const std::string&)> reportClientErr;
    };

    explicit KQCrystalStoreLogicImpl(Game game);
    ~KQCrystalStoreLogicImpl() override;

    bool Init(std::shared_ptr<KQUserData> userData,
              std::shared_ptr<KQCrystalStore> crystalStore) override;
    void OnSessionCleared() override;

    // Store purchases.
    void BuyCrystalSucceed(const std::string& orderId, const std::string& productId,
                           const std::string& text, OfferType offerType) override;
    void LocalBuyFinished(const std::string& orderId, const std::string& productId,
                          OfferType offerType) override;
    // The grant itself (crystals, bought-crystal count, crystal log, purchase record), then
    // game event 14 unless it is the starter pack. False when the database transaction
    // failed (nothing of it is stored then).
    bool FinishPurchase(const std::string& orderId, const std::string& productId,
                        OfferType offerType, int32_t crystals);
    std::vector<const CRYSTAL_STORE_ENTRY*> GetCrystalStoreEntries() const override;
    int32_t GetCrystalNumOfEntry(const CRYSTAL_STORE_ENTRY& entry) const override;
    int32_t GetDiscountOfEntry(const CRYSTAL_STORE_ENTRY& entry) const override;
    int32_t GetCrystalNumberToIncrease(const CRYSTAL_STORE_ENTRY& entry,
                                       OfferType offerType) const override;
    std::string GetLogPurchaseType(OfferType offerType) const override;
    std::string GetPriceByProductIdentifier(const std::string& productId) const override;
    float GetDollarValueByProductIdentifier(const std::string& productId) const override;

    // The holiday sale.
    void InitWhenUserLogin() override;
    void Update(float seconds) override;
    void AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER trigger) override;
    void SetHolidayEventParam(const Json::Value& reply) override;
    // Prepares the sale: fetches its pictures and opens it once both are there.
    void SetHolidayEvent(const KQHolidayEvent& event);
    void ResetHolidayEventData() override;
    bool IsInHolidayEvent() const override;
    int32_t GetPercentAddi() const override;
    int32_t GetHolidayEventEndSeconds() const override;
    std::string GetHolidayEventEndTimeString() const override;
    std::string GetHolidayEventName() const override;
    std::string GetHolidayEventDisplayDuration() const override;
    std::string GetLocalEventSpritePathName() const override;
    std::string GetLocalEventButtonPathName() const override;

private:
    void ReportPurchaseAnalytics(const std::string& orderId, const std::string& productId,
                                 const CRYSTAL_STORE_ENTRY& entry, int32_t crystals) const;
    void OnHolidayInfoReady(const KQHolidayEvent& event, bool ok);

    Game m_kGame;
    std::shared_ptr<KQUserData> m_pUserData;
    std::shared_ptr<KQCrystalStore> m_pCrystalStore;
    std::shared_ptr<KQHolidayEventData> m_pHolidayData;
    std::shared_ptr<KQHolidayInfo> m_pHolidayInfo;
};
