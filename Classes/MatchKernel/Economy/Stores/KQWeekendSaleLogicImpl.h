#pragma once
// The weekend sale: runs on the weekdays of the server's dynamic configuration (0 Sunday to 6
// Saturday, in the device's local time at the server time) until midnight after the last
// configured day. The end is fixed on the first check that falls on a sale day and kept until
// the next login, so the sale runs out even if the configured days change. Main thread only.
//
//   KQWeekendSaleLogicImpl sale({saleDays, rewardLogic, serverTime, purchaseProduct});
//   if (sale.TryTriggerWeekendSale()) ShowWeekendSale(sale.GetCoolDownTime());

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Economy/KQWeekendSaleLogic.h"

class KQRewardLogic;

class KQWeekendSaleLogicImpl : public KQWeekendSaleLogic {
public:
    // What the sale reaches outside itself.
    struct Services {
        // The configured sale days (DYNAMIC_CONFIG::GetWeekendSaleDays of the login logic).
        std::function<std::vector<int32_t>()> saleDays;
        std::shared_ptr<KQRewardLogic> rewardLogic;
        // The server time when known, else the device clock (Unix seconds).
        std::function<int64_t()> serverTime;
        // Starts the in-app purchase of the product id.
        std::function<void(const std::string& productId)> purchaseProduct;
    };

    // The sale's reward, granted when its purchase completes.
    static constexpr int32_t kPurchaseRewardId = 24;

    explicit KQWeekendSaleLogicImpl(Services services);

    void InitWhenUserLogin() override;
    bool CanAutoShowAfterNoHeart() const override { return m_bCanAutoShow; }
    void SetCanAutoShowAfterNoHeart(bool canShow) override { m_bCanAutoShow = canShow; }
    bool CheckDateCondition() override;
    bool CheckPrecondition() override;
    bool IsWeekendSaleEffective() override;
    bool TryTriggerWeekendSale() override;
    int32_t GetCoolDownTime() override;
    // The eighth entry of the player's crystal store group.
    const CRYSTAL_STORE_ENTRY* GetCrystalStoreEntry() const override;
    // Marks the sale as being bought in the player data, starts the purchase and marks the
    // analytics' purchase place 4. The purchase result clears the mark.
    bool Purchase() override;
    void ExecutePurchaseReward() override;

    // How long the sale dialog shows: 3 hours.
    static int32_t GetWeekendSaleShowDuration() { return 10800; }
    // Logs the broken-down time's raw fields: year, month, day, weekday, hour, minute, second.
    static void LogPtm(const std::tm& time);

private:
    // Unix seconds of the sale end, 0 while not fixed.
    int64_t m_iSaleEnd = 0;
    bool m_bCanAutoShow = false;
    Services m_kServices;
};
