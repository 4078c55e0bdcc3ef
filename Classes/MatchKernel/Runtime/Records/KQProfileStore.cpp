/*
 * Reads and writes one user's row through KQDBHandler member functions that the derived store
 * passes in, so the same code serves different tables.
 */
#include "Classes/MatchKernel/Runtime/Records/KQProfileStore.h"

#include <utility>

#include "Classes/MatchKernel/Runtime/Records/KQDBDefaultRecords.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

KQProfileStore::KQProfileStore(std::string userId, Query query, Update update)
    : m_strUserId(std::move(userId)), m_pQuery(query), m_pUpdate(update) {}

// Redirects later reads and writes only; no row is moved or copied.
void KQProfileStore::ResetUserId(const std::string& userId) {
    m_strUserId = userId;
}

bool KQProfileStore::Store(const JsonStreaming& object) {
    return (KQDBHandler::GetInstance()->*m_pUpdate)(m_strUserId, object.toJSONStream());
}

std::string KQProfileStore::Retrive() {
    std::string text = (KQDBHandler::GetInstance()->*m_pQuery)(m_strUserId);
    // An empty text counts as no row.
    return text.empty() ? KQDBDefaultRecords::FreshUserDataText() : text;
}
