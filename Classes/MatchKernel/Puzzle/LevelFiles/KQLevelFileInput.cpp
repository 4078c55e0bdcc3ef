/*
 * Wraps the file serializer with a running count of the bytes left. Each typed read first passes
 * its fixed size to Consume, which throws or subtracts, and only then touches the serializer, so a
 * size given there must match what the serializer reads.
 */
#include "KQLevelFileInput.h"

#include <string>

#include "libQorSDK/core/file/QorIFile.h"

KQLevelFileInput::KQLevelFileInput(QorIFile* file)
    : m_reader(file), m_iBytesLeft(file->GetLength()) {}

int32_t KQLevelFileInput::ReadInt() {
    Consume(4);
    return m_reader.ReadInt();
}

uint32_t KQLevelFileInput::ReadUInt() {
    Consume(4);
    return m_reader.ReadUInt();
}

int16_t KQLevelFileInput::ReadShort() {
    Consume(2);
    return m_reader.ReadShort();
}

int64_t KQLevelFileInput::ReadInt64() {
    Consume(8);
    return m_reader.ReadInt64();
}

bool KQLevelFileInput::ReadBool() {
    Consume(1);
    return m_reader.ReadBool();
}

float KQLevelFileInput::ReadFloat() {
    Consume(4);
    return m_reader.ReadFloat();
}

// Drops the bytes in parts of up to 8, so Skip(20) takes 8, 8 and 4. Each part is consumed on its
// own: with 10 bytes left the first part is read and the second throws.
void KQLevelFileInput::Skip(unsigned count) {
    char ignored[8];
    while (count > 0) {
        unsigned part = count < sizeof(ignored) ? count : sizeof(ignored);
        Consume(part);
        m_reader.ReadBuffer(ignored, part);
        count -= part;
    }
}

int32_t KQLevelFileInput::ReadCount(const char* what, int64_t recordBytes, int32_t limit) {
    int32_t count = ReadInt();
    if (count < 0 || count > limit) {
        throw KQLevelFileRefusal("bad " + std::string(what) + " count " + std::to_string(count));
    }
    // The count's own 4 bytes are already gone here. With 12 bytes left, a count of 3 records of 4
    // bytes needs 12, finds 8 and is refused.
    RequireBytes(what, count, recordBytes);
    return count;
}

// Compares only and consumes nothing; records that fill the remaining bytes exactly pass.
void KQLevelFileInput::RequireBytes(const char* what, int64_t records, int64_t recordBytes) const {
    if (records * recordBytes > m_iBytesLeft) {
        throw KQLevelFileRefusal(std::to_string(records) + " " + what + " records need " +
                                 std::to_string(records * recordBytes) + " bytes, " +
                                 std::to_string(m_iBytesLeft) + " left");
    }
}

void KQLevelFileInput::Consume(int64_t bytes) {
    // Checked before the serializer reads: its short read is fatal.
    if (bytes > m_iBytesLeft) {
        throw KQLevelFileRefusal("the file ends " + std::to_string(bytes - m_iBytesLeft) +
                                 " bytes short of its next field");
    }
    m_iBytesLeft -= bytes;
}
