/*
 * Gives a test a progress record held by a fake runtime, and notes the events it raises. The
 * callbacks are connected before the first load and stay connected across later ones, so they
 * compare with whichever record is current. A new load empties the store but leaves the events
 * already noted.
 */
#include "UserDataFixture.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/Data/JsonOf.h"

namespace testing_support {

void UserDataFixture::SetUp() {
    TableFixture::SetUp();
    runtime.worldMapLayer = &worldMap;
    for (int id : {1, 3, 4, 5}) {
        m_connections.emplace_back(
            QorEventManager::GetInstance()->addEventCallback(id, [this](const QorEvent& event) {
                // The cast to a reference throws std::bad_cast if one of these ids carries another
                // event type.
                const auto& userDataEvent = dynamic_cast<const KQUserDataEvent&>(event);
                EXPECT_EQ(userDataEvent.GetUserData(), record) << "event " << event.GetEventId();
                events.push_back({event.GetEventId(), store.storeCount()});
            }));
    }
    load("");
}

void UserDataFixture::TearDown() {
    // Disconnected first, so that calls run by HandleMessages add no more events.
    m_connections.clear();
    // Calls posted for the main thread do not outlive the test.
    QorSDKUtil::getInstance()->HandleMessages();
    TableFixture::TearDown();
}

void UserDataFixture::load(const std::string& members) {
    Json::Value value = KQUserData::Create()->toJSON();
    if (!members.empty()) {
        const Json::Value changes = JsonOf("{" + members + "}");
        for (const auto& key : changes.getMemberNames()) {
            // A member is replaced whole: a nested object given here is not merged with the
            // default one.
            value[key] = changes[key];
        }
    }
    store = MemoryStore();
    record = KQUserData::Create();
    runtime.userData = record;
    ASSERT_TRUE(record->InitWithExistJson(&store, value));
    // Write counts in a test start from 0, so loading itself must not store.
    ASSERT_EQ(store.storeCount(), 0);
}

void UserDataFixture::useItemTable(const std::string& rows) {
    installPackage({{"tables/item.json", R"({"objects": )" + rows + "}"}});
    auto table = std::make_shared<KQItemTable>();
    ASSERT_TRUE(table->Load("tables/item.json"));
    runtime.itemTable = table;
}

Json::Value UserDataFixture::member(const char* key) const {
    return record->toJSON()[key];
}

}  // namespace testing_support
