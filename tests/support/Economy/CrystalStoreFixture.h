#pragma once
// The crystal store's logic over the real encrypted database: the store table of the data
// package (rows for two platforms and two groups), the guest's progress record and the
// purchase record bound as a start of the game binds them, a fixed clock, the game events 14
// and 10045 and the client errors recorded.
//
//   logic->LocalBuyFinished("t-1", "crystal_500", KQCrystalStoreLogic::OFFER_TYPE_NONE);
//   EXPECT_EQ(userData->GetCrystalCount(), kStartCrystals + 150);
//   restart();   // the database closed and everything bound afresh from it

#include <boost/signals2/connection.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Economy/Stores/KQCrystalStoreLogicImpl.h"
#include "Classes/MatchKernel/Economy/Stores/KQPurchaseRecordImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStore.h"
#include "Classes/MatchKernel/Runtime/Records/DBStore.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Records/UserDataStore.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "support/Data/DataPackageFixture.h"
#include "support/FakeClock.h"

namespace testing_support {

class CrystalStoreFixture : public DataPackageFixture {
protected:
    static constexpr const char* kRows = R"({"objects": [
        {"product_id": 1, "productIdentifier": "crystal_100", "price": "$0.99", "group_Id": 0,
         "base_crystal_num": 100, "base_crystal_coefficient": 100, "platform": "android"},
        {"product_id": 2, "productIdentifier": "crystal_500", "price": "$4.99", "group_Id": 0,
         "base_crystal_num": 100, "base_crystal_coefficient": 150, "platform": "android"},
        {"product_id": 3, "productIdentifier": "crystal_500", "price": "$5.99", "group_Id": 0,
         "base_crystal_num": 100, "base_crystal_coefficient": 150, "platform": "ios"},
        {"product_id": 4, "productIdentifier": "crystal_100", "price": "$1.99", "group_Id": 1,
         "base_crystal_num": 200, "base_crystal_coefficient": 100, "platform": "android"},
        {"product_id": 5, "productIdentifier": "crystal_2000", "price": "$19.99", "group_Id": 0,
         "base_crystal_num": 1000, "base_crystal_coefficient": 200, "platform": "android"}]})";

    void SetUp() override {
        DataPackageFixture::SetUp();
        installPackage({{"tables/crystal_store.json", kRows}});
        table = std::make_shared<KQCrystalStore>();
        table->Load("tables/crystal_store.json");
        for (int id : {14, 10045}) {
            m_connections.emplace_back(QorEventManager::GetInstance()->addEventCallback(
                id, [this](const QorEvent& event) { events.push_back(event.GetEventId()); }));
        }
        KQDBHandler::GetInstance()->Init();
        bind();
    }

    void TearDown() override {
        unbind();
        KQDBHandler::GetInstance()->Close();
        m_connections.clear();
        DataPackageFixture::TearDown();
    }

    // Binds the progress record, the purchase record and a new logic to the database.
    void bind() {
        userData = KQUserData::Create();
        userData->Init(&m_kUserStore);
        purchaseRecord = std::make_shared<KQPurchaseRecordImpl>();
        purchaseRecord->Init(&m_kRecordStore);
        logic = std::make_shared<KQCrystalStoreLogicImpl>(game());
        logic->Init(userData, table);
    }

    void unbind() {
        logic.reset();
        purchaseRecord.reset();
        userData.reset();
    }

    // The process ends and the game starts again on the same database.
    void restart() {
        unbind();
        KQDBHandler::GetInstance()->Close();
        KQDBHandler::GetInstance()->Init();
        bind();
    }

    KQCrystalStoreLogicImpl::Game game() {
        return {purchaseRecord, [this] { ++firstPaidRewardCalls; },
                [this] { return holidayAnnounced; },
                [this](const std::string& kind, const std::string& message) {
                    clientErrors.push_back(kind + ": " + message);
                }};
    }

    FakeClock clock{1700000000};
    std::shared_ptr<KQCrystalStore> table;
    std::shared_ptr<KQUserData> userData;
    std::shared_ptr<KQPurchaseRecordImpl> purchaseRecord;
    std::shared_ptr<KQCrystalStoreLogicImpl> logic;
    int firstPaidRewardCalls = 0;
    bool holidayAnnounced = true;
    std::vector<std::string> clientErrors;
    // Ids of the game events 14 and tracking events 10045 raised, in order.
    std::vector<int> events;

private:
    UserDataStore m_kUserStore;
    DBStore m_kRecordStore{KQ_DBDATA_PURCHASE_RECORD};
    std::vector<boost::signals2::scoped_connection> m_connections;
};

}  // namespace testing_support
