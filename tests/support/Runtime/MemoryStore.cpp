/*
 * Keeps the last stored object as JSON text, so Retrive returns that, or the constructor's text
 * before any write.
 */
#include "MemoryStore.h"

#include "libQorSDK/core/internal/JsonStreaming.h"

namespace testing_support {

MemoryStore::MemoryStore(std::string text) : m_strText(std::move(text)) {}

bool MemoryStore::Store(const JsonStreaming& object) {
    m_strText = object.toJSONStream();
    ++m_iStoreCount;
    return true;
}

std::string MemoryStore::Retrive() {
    return m_strText;
}

}  // namespace testing_support
