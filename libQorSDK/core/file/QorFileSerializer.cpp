/*
 * Turns typed values, raw buffers and JSON documents into Read and Write calls on a QorIFile. The
 * fixed-size methods go through two templates that move a value's bytes as they lie in memory, so
 * a reader must ask for the same types in the same order as they were written. The four classes
 * keep only a borrowed file pointer; the position stays with the file, so two readers over one
 * file advance each other.
 */
#include "QorFileSerializer.h"

#include <algorithm>
#include <cstring>

#include "QorIFile.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The deduced type decides how many bytes go out, so the type of the argument is part of the file
// format.
template <typename T>
bool WriteValue(QorIFile* file, T value) {
    return file->Write(&value, sizeof value) == sizeof value;
}

template <typename T>
T ReadValue(QorIFile* file) {
    unsigned char bytes[sizeof(T)];
    // The size is checked before a value is built from the bytes, so a truncated file never yields
    // a half-filled number.
    if (file->Read(bytes, sizeof bytes, sizeof bytes) != sizeof bytes) {
        QOR_CONTEXT();
        AbortWithError("File read length must be equal: " + file->GetFileName());
    }
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace

QorFileWriter::QorFileWriter(QorIFile* file) : m_pFile(file) {
    QOR_REQUIRE(file != nullptr, "File to write must be valid");
}

bool QorFileWriter::WriteShort(short value) const {
    return WriteValue(m_pFile, value);
}
bool QorFileWriter::WriteUShort(unsigned short value) const {
    return WriteValue(m_pFile, value);
}
bool QorFileWriter::WriteInt(int value) const {
    return WriteValue(m_pFile, value);
}
bool QorFileWriter::WriteUInt(unsigned int value) const {
    return WriteValue(m_pFile, value);
}
bool QorFileWriter::WriteInt64(long long value) const {
    return WriteValue(m_pFile, value);
}
bool QorFileWriter::WriteUInt64(unsigned long long value) const {
    return WriteValue(m_pFile, value);
}
bool QorFileWriter::WriteBool(bool value) const {
    // Goes through unsigned char so that exactly one byte, 0 or 1, is written whatever the size of
    // bool is.
    return WriteValue(m_pFile, static_cast<unsigned char>(value ? 1 : 0));
}
bool QorFileWriter::WriteChar(char value) const {
    return WriteValue(m_pFile, value);
}
bool QorFileWriter::WriteUChar(unsigned char value) const {
    return WriteValue(m_pFile, value);
}
bool QorFileWriter::WriteFloat(float value) const {
    return WriteValue(m_pFile, value);
}

bool QorFileWriter::WriteString(const char* text, unsigned length) const {
    return WriteBuffer(text, length);
}

bool QorFileWriter::WriteBuffer(const void* data, unsigned length) const {
    return m_pFile->Write(data, length) == length;
}

QorFileReader::QorFileReader(QorIFile* file) : m_pFile(file) {
    QOR_REQUIRE(file != nullptr, "File to read must be valid!");
}

short QorFileReader::ReadShort() const {
    return ReadValue<short>(m_pFile);
}
unsigned short QorFileReader::ReadUShort() const {
    return ReadValue<unsigned short>(m_pFile);
}
int QorFileReader::ReadInt() const {
    return ReadValue<int>(m_pFile);
}
unsigned int QorFileReader::ReadUInt() const {
    return ReadValue<unsigned int>(m_pFile);
}
long long QorFileReader::ReadInt64() const {
    return ReadValue<long long>(m_pFile);
}
unsigned long long QorFileReader::ReadUInt64() const {
    return ReadValue<unsigned long long>(m_pFile);
}
// Read as a byte: a stored 2 must not land in a bool.
bool QorFileReader::ReadBool() const {
    return ReadValue<unsigned char>(m_pFile) != 0;
}
char QorFileReader::ReadChar() const {
    return ReadValue<char>(m_pFile);
}
unsigned char QorFileReader::ReadUChar() const {
    return ReadValue<unsigned char>(m_pFile);
}
float QorFileReader::ReadFloat() const {
    return ReadValue<float>(m_pFile);
}

void QorFileReader::ReadBuffer(void* data, unsigned length) const {
    const unsigned got = m_pFile->Read(data, length, length);
    QOR_REQUIRE(got == length, "Failed to read buffer from file!");
}

std::string QorFileReader::ReadString() const {
    const int length = ReadInt();
    // Zero is refused along with negative lengths, so an empty string cannot be read in this form.
    if (length < 1) {
        QOR_CONTEXT().print_current_val(length, "length");
        AbortWithError("Failed to read from file");
    }
    // The length comes from the file: refuse one that the rest of the file cannot hold before
    // allocating for it. The file's length less the length field bounds what is left.
    const long long atMost = std::max(
        0LL, static_cast<long long>(m_pFile->GetLength()) - static_cast<long long>(sizeof length));
    // With a file of 10 bytes atMost is 6, so a length of 7 stops here.
    if (length > atMost) {
        QOR_CONTEXT().print_current_val(length, "length");
        AbortWithError("Failed to read string from file!");
    }
    const auto count = static_cast<unsigned>(length);
    std::string text(count, '\0');
    const unsigned got = m_pFile->Read(text.data(), count, count);
    // Still needed after the bound above, which counts from the start of the file. In a 20-byte
    // file with the length field at offset 8, a length of 12 passes the bound of 16, but only 8
    // bytes follow and the read comes up short.
    QOR_REQUIRE(got == count, "Failed to read string from file!");
    return text;
}

QorJsonWriter::QorJsonWriter(QorIFile* file) : m_pFile(file) {
    QOR_REQUIRE(file != nullptr, "File to write is not valid!");
}

bool QorJsonWriter::Write(const Json::Value& value) const {
    const std::string text = StyledJsonText(value);
    const auto size = static_cast<unsigned>(text.size());
    const unsigned written = m_pFile->Write(text.data(), size);
    // Unlike QorFileWriter, which reports a short write as false, this stops, so a caller never
    // sees false.
    QOR_REQUIRE(written == size, "Write failed!");
    return true;
}

QorJsonReader::QorJsonReader(QorIFile* file) : m_pFile(file) {
    QOR_REQUIRE(file != nullptr, "File must be valid!");
}

bool QorJsonReader::Parse(Json::Value& out) const {
    // The clamp keeps a negative length from becoming a huge unsigned size.
    const auto length = static_cast<unsigned>(std::max(0, m_pFile->GetLength()));
    std::string text(length, '\0');
    const unsigned got = m_pFile->Read(text.data(), length, length);
    // Parses only the bytes that arrived: with a length of 100 and a read of 60, the 40 padding
    // zeros stay out. Reading starts at the file's current position, so the file must not have
    // been read from before.
    if (!ParseJsonText(text.data(), text.data() + got, out, true)) {
        QorLog(1, "Failed to parse JSON file: %s", m_pFile->GetFileName().c_str());
        return false;
    }
    return true;
}
