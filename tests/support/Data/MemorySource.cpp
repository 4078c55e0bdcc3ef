/*
 * Serves file reads from a map of byte strings and logs the requests.
 */
#include "MemorySource.h"

#include <cstring>

namespace testing_support {

void MemorySource::add(const std::string& name, const std::string& bytes) {
    // Adding a name again replaces its earlier bytes.
    m_files[name] = bytes;
}

std::unique_ptr<unsigned char[]> MemorySource::getFileData(const char* name, const char* mode,
                                                           unsigned long* size) {
    // Logged before the lookup, so requests for unknown names are recorded too; the mode does not
    // affect what is found.
    m_requests.emplace_back(name, mode);
    const auto found = m_files.find(name);
    if (found == m_files.end()) {
        *size = 0;
        return nullptr;
    }
    const std::string& bytes = found->second;
    auto data = std::make_unique<unsigned char[]>(bytes.size());
    std::memcpy(data.get(), bytes.data(), bytes.size());
    *size = bytes.size();
    return data;
}

}  // namespace testing_support
