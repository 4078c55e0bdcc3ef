#pragma once
// A memory-file source over named byte strings, recording what it was asked for.
//
//   MemorySource source;
//   source.add("level.bin", ByteBuffer().i32(7).str());
//   QorMemFile file(&source);

#include <map>
#include <string>
#include <vector>

#include "libQorSDK/core/file/QorMemoryFile.h"

namespace testing_support {

class MemorySource : public QorIMemFileSource {
public:
    void add(const std::string& name, const std::string& bytes);

    // A fresh copy of the bytes, or null (size 0) for an unknown name.
    std::unique_ptr<unsigned char[]> getFileData(const char* name, const char* mode,
                                                 unsigned long* size) override;

    // The (name, mode) pairs asked for, in order.
    const std::vector<std::pair<std::string, std::string>>& requests() const { return m_requests; }

private:
    std::map<std::string, std::string> m_files;
    std::vector<std::pair<std::string, std::string>> m_requests;
};

}  // namespace testing_support
