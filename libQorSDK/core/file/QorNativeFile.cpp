/*
 * Wraps a C stream whose handle comes from GetFileHandle and belongs to this object until Close.
 * Open closes an earlier file first, so one object can serve several files in turn.
 */
#include "QorNativeFile.h"

#include <algorithm>
#include <cerrno>

#include "libQorSDK/core/internal/QorLog.h"

QorNativeFile::~QorNativeFile() {
    Close();
}

unsigned QorNativeFile::Read(void* buffer, unsigned bufferLength, unsigned count) {
    if (m_pFile == nullptr) {
        return 0;
    }
    // An item size of 1 makes fread return a count of bytes.
    return static_cast<unsigned>(std::fread(buffer, 1, std::min(count, bufferLength), m_pFile));
}

unsigned QorNativeFile::Write(const void* data, unsigned count) {
    if (m_pFile == nullptr) {
        return 0;
    }
    return static_cast<unsigned>(std::fwrite(data, 1, count, m_pFile));
}

int QorNativeFile::GetLength() {
    return m_iLength;
}

std::string QorNativeFile::GetFileName() {
    return m_strFileName;
}

bool QorNativeFile::Open(const char* path, const char* mode) {
    Close();
    m_strFileName = path;
    m_pFile = GetFileHandle(path, mode);
    if (m_pFile == nullptr) {
        return false;
    }
    // The offset of the end is the length; the seek back lets the first read start at byte 0.
    std::fseek(m_pFile, 0, SEEK_END);
    m_iLength = static_cast<int>(std::ftell(m_pFile));
    std::fseek(m_pFile, 0, SEEK_SET);
    return true;
}

void QorNativeFile::Close() {
    if (m_pFile != nullptr) {
        std::fclose(m_pFile);
        // Without this a second Close, such as the destructor's, would close the handle twice.
        m_pFile = nullptr;
    }
    m_strFileName.clear();
    m_iLength = 0;
}

std::FILE* QorNativeFile::GetFileHandle(const char* path, const char* mode) {
    std::FILE* file = std::fopen(path, mode);
    if (file == nullptr) {
        // Copied at once, since the logging call may change errno.
        const int reason = errno;
        QorLog("Failed to open file: %s with fullpath of: %s (Reason: %d)\n", path, path, reason);
    }
    return file;
}
