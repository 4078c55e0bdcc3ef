#pragma once
// A store in memory: keeps the styled text of the last object stored and counts the writes.
//
//   MemoryStore store("[]\n");
//   KQTableBase::Init(&store);

#include <string>

#include "Classes/Base/IStore.h"

namespace testing_support {

class MemoryStore : public IStore {
public:
    explicit MemoryStore(std::string text = "");

    bool Store(const JsonStreaming& object) override;
    std::string Retrive() override;

    const std::string& text() const { return m_strText; }
    int storeCount() const { return m_iStoreCount; }

private:
    std::string m_strText;
    int m_iStoreCount = 0;
};

}  // namespace testing_support
