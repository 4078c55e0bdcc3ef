/*
 * Serves reads from a buffer that Open takes whole from the source. Buffer, read pointer and
 * length belong together: Close resets them and Open sets them only once the data is accepted, so
 * Read needs just the null test on the buffer.
 */
#include "QorMemoryFile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>

#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

QorMemFile::QorMemFile(QorIMemFileSource* source) : m_pSource(source) {
    QOR_REQUIRE(source != nullptr, "Source must be valid!");
}

QorMemFile::~QorMemFile() {
    Close();
}

unsigned QorMemFile::Read(void* buffer, unsigned bufferLength, unsigned count) {
    if (m_pBuffer == nullptr) {
        return 0;
    }
    // This cannot go below 0, because the pointer never advances by more than what is left. With
    // 10 bytes, 8 of them read, a request for 4 copies 2.
    const auto left = static_cast<unsigned>(m_iLength - (m_pReadPos - m_pBuffer.get()));
    const unsigned copied = std::min({count, bufferLength, left});
    std::memcpy(buffer, m_pReadPos, copied);
    m_pReadPos += copied;
    return copied;
}

unsigned QorMemFile::Write(const void*, unsigned) {
    throw std::runtime_error("Impossible to write a mem file");
}

int QorMemFile::GetLength() {
    return m_iLength;
}

std::string QorMemFile::GetFileName() {
    return m_strFileName;
}

bool QorMemFile::Open(const char* name, const char* mode) {
    Close();
    // Set before the source is asked, so the name remains available after a failed Open, until the
    // next Close.
    m_strFileName = name;
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data = m_pSource->getFileData(name, mode, &size);
    if (data == nullptr) {
        return false;
    }
    // The length is an int; a larger file cannot be addressed through this interface.
    if (size > static_cast<unsigned long>(INT_MAX)) {
        QorLog(2, "Mem file %s is too large: %lu bytes", name, size);
        return false;
    }
    m_pBuffer = std::move(data);
    m_pReadPos = m_pBuffer.get();
    m_iLength = static_cast<int>(size);
    return true;
}

void QorMemFile::Close() {
    m_pBuffer.reset();
    m_pReadPos = nullptr;
    m_iLength = 0;
    m_strFileName.clear();
}
