#pragma once
// A named file over a byte string that reads from its start and appends what is written.
//
//   StringFile file("level.bin", bytes);
//   level.LoadBinary(&file);

#include <algorithm>
#include <cstring>
#include <string>

#include "libQorSDK/core/file/QorIFile.h"

namespace testing_support {

class StringFile : public QorIFile {
public:
    explicit StringFile(std::string name, std::string bytes = std::string())
        : m_name(std::move(name)), m_bytes(std::move(bytes)) {}

    unsigned Read(void* buffer, unsigned bufferLength, unsigned count) override {
        size_t n = std::min({static_cast<size_t>(count), static_cast<size_t>(bufferLength),
                             m_bytes.size() - m_position});
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return static_cast<unsigned>(n);
    }
    unsigned Write(const void* data, unsigned count) override {
        m_bytes.append(static_cast<const char*>(data), count);
        return count;
    }
    int GetLength() override { return static_cast<int>(m_bytes.size()); }
    std::string GetFileName() override { return m_name; }

    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_name;
    std::string m_bytes;
    size_t m_position = 0;
};

}  // namespace testing_support
