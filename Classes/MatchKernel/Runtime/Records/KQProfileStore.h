#pragma once
// The common part of the stores of a per-user row (UserDataStore, EventUserDataStore): the
// user id (empty = guest) and the handler's query and update operations of the row's table.
// Without a row it answers the text of a fresh progress record.

#include <string>

#include "Classes/Base/IStore.h"

class KQDBHandler;

class KQProfileStore : public IStore {
public:
    void ResetUserId(const std::string& userId);

    // Writes the object's styled text into the user's row.
    bool Store(const JsonStreaming& object) override;
    // The row's text; a fresh progress record's text when there is none.
    std::string Retrive() override;

protected:
    using Query = std::string (KQDBHandler::*)(const std::string& id);
    using Update = bool (KQDBHandler::*)(const std::string& id, const std::string& text);

    KQProfileStore(std::string userId, Query query, Update update);

private:
    std::string m_strUserId;
    Query m_pQuery;
    Update m_pUpdate;
};
