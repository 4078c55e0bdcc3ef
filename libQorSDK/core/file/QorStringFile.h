#pragma once
// A named file over a byte string, read from its start, with what is written appended: a
// level file or a record made and read in memory.
//
//   QorStringFile file("level.bin");
//   level.SaveBinary(&file);
//   QorStringFile copy("level.bin", file.GetBytes());

#include <algorithm>
#include <cstring>
#include <string>

#include "QorIFile.h"

class QorStringFile : public QorIFile {
public:
    explicit QorStringFile(std::string name, std::string bytes = std::string())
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

    const std::string& GetBytes() const { return m_bytes; }

private:
    std::string m_name;
    std::string m_bytes;
    size_t m_position = 0;
};
