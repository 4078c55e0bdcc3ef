#pragma once
// A whole file held in memory, taken from a data source (the data package, a password ZIP,
// the engine's file utilities). Read-only: Write throws std::runtime_error.

#include <memory>
#include <string>

#include "QorIFile.h"

class QorIMemFileSource {
public:
    virtual ~QorIMemFileSource() = default;

    // The whole file as a new buffer, or null when the source has no such file; *size is
    // set to the number of bytes.
    virtual std::unique_ptr<unsigned char[]> getFileData(const char* name, const char* mode,
                                                         unsigned long* size) = 0;
};

class QorMemFile : public QorIFile {
public:
    // The source is not owned and must outlive the file; null is fatal.
    explicit QorMemFile(QorIMemFileSource* source);
    ~QorMemFile() override;

    // Copies min(count, bufferLength, bytes left) bytes and advances; 0 at the end.
    unsigned Read(void* buffer, unsigned bufferLength, unsigned count) override;
    // Always throws std::runtime_error "Impossible to write a mem file".
    unsigned Write(const void* data, unsigned count) override;
    int GetLength() override;
    std::string GetFileName() override;

    // Takes the whole file from the source (name and mode passed through) and rewinds.
    // False when the source delivers nothing; the file then reads as empty.
    bool Open(const char* name, const char* mode);
    // Frees the buffer and clears length, position and name.
    void Close();

private:
    QorIMemFileSource* m_pSource;
    std::string m_strFileName;
    std::unique_ptr<unsigned char[]> m_pBuffer;
    const unsigned char* m_pReadPos = nullptr;
    int m_iLength = 0;
};
