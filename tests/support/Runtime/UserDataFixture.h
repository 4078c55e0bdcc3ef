#pragma once
// A world progress record on a fixed clock, with a memory store and a fake runtime in place
// that holds it (its level logic, crystal store logic and shown world map are fakes), and the
// game events 1, 3, 4 and 5 it raises recorded with the number of writes done when each was
// raised (each must carry the record).
//
//   load(R"("CurrentLife": 3, "LastLifeModifiedTime": 1699990000)");
//   clock.Advance(1800);
//   record->Update(0);

#include <boost/signals2/connection.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/Data/TableFixture.h"
#include "support/FakeClock.h"
#include "support/Runtime/FakeGameRuntime.h"
#include "support/Runtime/MemoryStore.h"

namespace testing_support {

// A game event raised by the record: its id and the writes done before it.
struct RaisedEvent {
    int id;
    int storeCount;
    bool operator==(const RaisedEvent&) const = default;
};

class UserDataFixture : public TableFixture {
protected:
    static constexpr int64_t kNow = 1700000000;

    void SetUp() override;
    void TearDown() override;

    // Reads the record from a fresh record's JSON with the members given (a JSON object's
    // members, without braces) put in; the store, emptied, is attached and nothing is written
    // yet. The runtime holds the new record.
    void load(const std::string& members);
    // Loads "tables/item.json" with the rows (a JSON array) and hands it to the record.
    void useItemTable(const std::string& rows);
    // The record's JSON member.
    Json::Value member(const char* key) const;

    FakeClock clock{kNow};
    FakeGameRuntimeScope runtimeScope;
    FakeGameRuntime& runtime = *runtimeScope.runtime;
    KQLevelLogic& levelLogic = *runtime.levelLogic;
    FakeCrystalStoreLogic& crystalStoreLogic = *runtime.crystalStoreLogic;
    // Shown: the runtime holds it.
    FakeWorldMapLayer worldMap;
    MemoryStore store;
    std::shared_ptr<KQUserData> record;
    std::vector<RaisedEvent> events;

private:
    std::vector<boost::signals2::scoped_connection> m_connections;
};

}  // namespace testing_support
