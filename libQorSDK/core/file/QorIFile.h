#pragma once
// A file the serializers read and write: a C file on disk, a file the engine resolves, or a
// whole file held in memory. Not copyable; the position belongs to the implementation.

#include <string>

class QorIFile {
public:
    QorIFile() = default;
    virtual ~QorIFile() = default;
    QorIFile(const QorIFile&) = delete;
    QorIFile& operator=(const QorIFile&) = delete;

    // Reads up to min(count, bufferLength) bytes at the current position; returns how many.
    virtual unsigned Read(void* buffer, unsigned bufferLength, unsigned count) = 0;
    // Returns the number of bytes written.
    virtual unsigned Write(const void* data, unsigned count) = 0;
    // Length in bytes.
    virtual int GetLength() = 0;
    // Empty unless the implementation keeps a name.
    virtual std::string GetFileName() { return std::string(); }

    enum FileType { kBinaryFile = 0, kJsonFile = 1 };
    // kJsonFile when the name contains ".json".
    int GetFileType() {
        return GetFileName().find(".json") != std::string::npos ? kJsonFile : kBinaryFile;
    }
};
