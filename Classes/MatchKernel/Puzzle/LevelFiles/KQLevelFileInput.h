#pragma once
// Reads a binary level file and keeps count of the bytes left, so that every count in the
// file is checked against what the file can still hold (and the board limit) before anything
// is allocated, and no read goes past the end. A bad count or a read past the end throws
// KQLevelFileRefusal, which LoadBinary turns into a logged refusal.

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "libQorSDK/core/file/QorFileSerializer.h"

class QorIFile;

class KQLevelFileRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class KQLevelFileInput {
public:
    explicit KQLevelFileInput(QorIFile* file);

    int32_t ReadInt();
    uint32_t ReadUInt();
    int16_t ReadShort();
    int64_t ReadInt64();
    bool ReadBool();
    float ReadFloat();
    // Reads and drops count bytes.
    void Skip(unsigned count);

    // Reads a count of records, each at least recordBytes long; refuses a negative count, one
    // above limit, or one the bytes left cannot hold.
    int32_t ReadCount(const char* what, int64_t recordBytes,
                      int32_t limit = std::numeric_limits<int32_t>::max());
    // Refuses when records of recordBytes each do not fit in the bytes left.
    void RequireBytes(const char* what, int64_t records, int64_t recordBytes) const;

private:
    void Consume(int64_t bytes);

    QorFileReader m_reader;
    int64_t m_iBytesLeft;
};
