#pragma once
// The store of one GAMEDATA record of the local database.
//
//   DBStore store(KQ_DBDATA_SETTING);
//   setting->Init(&store);

#include <string>

#include "Classes/Base/IStore.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBDataType.h"

class DBStore : public IStore {
public:
    explicit DBStore(KQ_DBDATA_TYPE key);

    // Writes the object's styled text into the record's row (the in-memory text stays).
    bool Store(const JsonStreaming& object) override;
    // The record's in-memory text.
    std::string Retrive() override;
    KQ_DBDATA_TYPE GetKey() const { return m_eKey; }

private:
    KQ_DBDATA_TYPE m_eKey;
};
