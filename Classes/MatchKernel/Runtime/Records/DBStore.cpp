/*
 * Writes one record's row through the handler singleton, while reads answer the handler's
 * in-memory text, which Store leaves as it was.
 */
#include "Classes/MatchKernel/Runtime/Records/DBStore.h"

#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

DBStore::DBStore(KQ_DBDATA_TYPE key) : m_eKey(key) {}

bool DBStore::Store(const JsonStreaming& object) {
    return KQDBHandler::GetInstance()->UpdateData(m_eKey, object.toJSONStream());
}

std::string DBStore::Retrive() {
    return KQDBHandler::GetInstance()->GetData(m_eKey);
}
