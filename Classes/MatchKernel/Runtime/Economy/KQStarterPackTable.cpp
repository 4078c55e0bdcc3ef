/*
 * Converts a starter-pack row to and from JSON and gives the shared id-row table its two log
 * texts.
 */
#include "KQStarterPackTable.h"

#include "Classes/MatchKernel/Runtime/Records/KQUserDataJson.h"

// Writes the same three keys that Parse reads, so a row survives a round trip; a key changed here
// must change there too.
Json::Value KQSTARTERPACKTABLE_ENTRY::toJSON() const {
    Json::Value value(Json::objectValue);
    value["id"] = m_iId;
    value["crystal_store"] = m_iCrystalStore;
    value["crystal_reward_id"] = m_iCrystalRewardId;
    return value;
}

void KQSTARTERPACKTABLE_ENTRY::Parse(const Json::Value& value) {
    m_iId = KQUserDataInt(value, "id");
    m_iCrystalStore = KQUserDataInt(value, "crystal_store");
    m_iCrystalRewardId = KQUserDataInt(value, "crystal_reward_id");
}

KQStarterPackTable::KQStarterPackTable()
    : KQIdRowTable(
          {"Invalid Starter Pack entry id", "Starter Pack Table is used before initialized"}) {}
