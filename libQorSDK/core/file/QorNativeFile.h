#pragma once
// A file of the C library. Open stores the path as the name and takes its handle from the
// virtual GetFileHandle, which a subclass overrides to resolve the path first. The length is
// measured at Open; writes do not change it. Read and Write return 0 while closed.

#include <cstdio>
#include <string>

#include "QorIFile.h"

class QorNativeFile : public QorIFile {
public:
    QorNativeFile() = default;
    ~QorNativeFile() override;

    unsigned Read(void* buffer, unsigned bufferLength, unsigned count) override;
    unsigned Write(const void* data, unsigned count) override;
    int GetLength() override;
    std::string GetFileName() override;

    // Mode as for fopen ("rb", "wb" ...). False, with a log line, when it cannot be opened.
    bool Open(const char* path, const char* mode);
    // Closes the handle when open and clears the name.
    void Close();

protected:
    // Null, with the log line, when the path cannot be opened.
    virtual std::FILE* GetFileHandle(const char* path, const char* mode);

private:
    std::string m_strFileName;
    std::FILE* m_pFile = nullptr;
    int m_iLength = 0;
};
