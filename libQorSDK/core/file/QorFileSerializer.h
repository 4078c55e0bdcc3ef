#pragma once
// Typed streams over an open QorIFile, which the caller owns, opens and closes.
//
// Binary format: values back to back, no header, tags or padding, little-endian.
// short 2 bytes, int 4, long long 8, float 4 (IEEE single), bool/char 1 (any non-zero byte
// reads as true). WriteString writes the characters alone; ReadString reads a 32-bit length
// (at least 1, at most the file's length) followed by that many characters, so the two are
// not counterparts.
//
// Writing is lenient (false on a short write); reading is strict (a short read is fatal).
// A null file at construction is fatal for all four.

#include <json/value.h>

#include <string>

class QorIFile;

class QorFileWriter {
public:
    explicit QorFileWriter(QorIFile* file);

    // Each returns true when every byte was written.
    bool WriteShort(short value) const;
    bool WriteUShort(unsigned short value) const;
    bool WriteInt(int value) const;
    bool WriteUInt(unsigned int value) const;
    bool WriteInt64(long long value) const;
    bool WriteUInt64(unsigned long long value) const;
    bool WriteBool(bool value) const;
    bool WriteChar(char value) const;
    bool WriteUChar(unsigned char value) const;
    bool WriteFloat(float value) const;
    // The length characters of the text, without a length or a terminating zero.
    bool WriteString(const char* text, unsigned length) const;
    bool WriteBuffer(const void* data, unsigned length) const;

private:
    QorIFile* m_pFile;
};

class QorFileReader {
public:
    explicit QorFileReader(QorIFile* file);

    // Each reads exactly its size; fewer is fatal ("File read length must be equal: <name>").
    short ReadShort() const;
    unsigned short ReadUShort() const;
    int ReadInt() const;
    unsigned int ReadUInt() const;
    long long ReadInt64() const;
    unsigned long long ReadUInt64() const;
    bool ReadBool() const;
    char ReadChar() const;
    unsigned char ReadUChar() const;
    float ReadFloat() const;
    // Exactly length bytes; fewer is fatal.
    void ReadBuffer(void* data, unsigned length) const;
    // A 32-bit length and its characters; a bad length or a short read is fatal.
    std::string ReadString() const;

private:
    QorIFile* m_pFile;
};

class QorJsonWriter {
public:
    explicit QorJsonWriter(QorIFile* file);

    // Writes the styled JSON text of the value; a short write is fatal. Returns true.
    bool Write(const Json::Value& value) const;

private:
    QorIFile* m_pFile;
};

class QorJsonReader {
public:
    explicit QorJsonReader(QorIFile* file);

    // Parses the whole file (comments kept); false, with a log line, when it does not parse
    // (an empty file included). out holds the document on success.
    bool Parse(Json::Value& out) const;

private:
    QorIFile* m_pFile;
};
