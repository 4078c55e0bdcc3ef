#pragma once
// Builds binary fixtures value by value in little-endian order, the layout of the
// binary serializer:
//
//   std::string bytes = ByteBuffer().i32(1).f32(1.0f).boolean(true).str();

#include <cstdint>
#include <string>

namespace testing_support {

class ByteBuffer {
public:
    ByteBuffer& u8(std::uint8_t value);
    ByteBuffer& i16(std::int16_t value);
    ByteBuffer& u16(std::uint16_t value);
    ByteBuffer& i32(std::int32_t value);
    ByteBuffer& u32(std::uint32_t value);
    ByteBuffer& i64(std::int64_t value);
    ByteBuffer& u64(std::uint64_t value);
    ByteBuffer& f32(float value);
    ByteBuffer& boolean(bool value);
    // The characters alone, no length, no terminator.
    ByteBuffer& raw(const std::string& bytes);
    // A 32-bit length followed by the characters.
    ByteBuffer& lengthPrefixed(const std::string& text);

    const std::string& str() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }

private:
    ByteBuffer& little(std::uint64_t value, int size);

    std::string m_bytes;
};

// The bytes as lower-case hex pairs separated by blanks: "01 00 00 00".
std::string Hex(const std::string& bytes);

}  // namespace testing_support
