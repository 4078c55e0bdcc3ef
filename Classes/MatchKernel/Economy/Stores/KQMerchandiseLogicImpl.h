#pragma once
// The merchandise logic over the merchandise table and the fruit store: checks that the
// player can pay a row's script-adapted price, charges it in crystals or fruit, grants the
// row's reward, asks for a holiday sale and reports the purchase. Main thread only.
//
//   auto logic = std::make_shared<KQMerchandiseLogicImpl>(fruitStore, playingLevelId);
//   logic->Init(userData, merchandiseTable, rewardLogic);
//   logic->ExecuteMerchandise("life");

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseLogic.h"
#include "engine/Object.h"
#include "engine/Rc.h"

class KQFruitStore;

class KQMerchandiseLogicImpl : public KQMerchandiseLogic {
public:
    // The id of the level being played, -1 outside one (for the analytics).
    using PlayingLevelId = std::function<int32_t()>;

    KQMerchandiseLogicImpl(std::shared_ptr<KQFruitStore> fruitStore, PlayingLevelId playingLevelId);

    bool Init(std::shared_ptr<KQUserData> userData, std::shared_ptr<KQMerchandiseTable> table,
              std::shared_ptr<KQRewardLogic> rewardLogic) override;
    // Merchandise is never bought with money here: both answer false.
    bool BuyMerchandisSucceed(const std::string& orderId, const std::string& productId,
                              const std::string& text) override;
    bool LocalBuyMerchandisSucceed(const std::string& orderId,
                                   const std::string& productId) override;

    // A row priced in anything but crystals or fruit is broken: logged, never affordable and
    // never charged.
    bool CanAffordMerchandise(const MERCHANDISE_TABLE_ENTRY& row) const override;
    bool CanAffordMerchandise(const std::string& name) const override;
    bool IsChargeInCrystal(const std::string& name) const override;
    bool IsChargeInFruit(const std::string& name) const override;
    void ExecutePrice(const MERCHANDISE_TABLE_ENTRY& row) override;
    bool ExecuteMerchandise(const MERCHANDISE_TABLE_ENTRY& row) override;
    bool ExecuteMerchandise(const std::string& name) override;
    bool BuyFruit(int32_t id) override;
    const MERCHANDISE_TABLE_ENTRY* GetMerchandisEntryByProductId(
        const std::string& productId) const override;
    // The kept buyer stays retained until the next carrier purchase replaces it.
    bool BuyUsingChinaMobile(const std::string& name, engine::Object* target,
                             CarrierPurchaseCallback callback) override;

private:
    // The named row; null (logged by the table) for an unknown name or before Init.
    const MERCHANDISE_TABLE_ENTRY* RowNamed(const std::string& name) const;
    void LogMerchandiseExecuted(const MERCHANDISE_TABLE_ENTRY& row) const;
    // The analytics parameters now.
    std::map<std::string, std::string> AnalyticsParameters() const;

    std::shared_ptr<KQFruitStore> m_pFruitStore;
    PlayingLevelId m_kPlayingLevelId;
    std::shared_ptr<KQUserData> m_pUserData;
    std::shared_ptr<KQMerchandiseTable> m_pTable;
    std::shared_ptr<KQRewardLogic> m_pRewardLogic;
    engine::Rc<engine::Object> m_pCarrierPurchaseTarget;
    CarrierPurchaseCallback m_kCarrierPurchaseCallback;
};
