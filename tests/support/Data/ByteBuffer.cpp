/*
 * Appends values to one growing string, lowest byte first: the typed writers turn their value into
 * an unsigned integer and pass it with a fixed width to little(), which emits the bytes. The
 * writers return the buffer itself, so calls chain, and their order alone fixes the layout;
 * nothing is aligned or padded.
 */
#include "ByteBuffer.h"

#include <bit>
#include <cstdio>

namespace testing_support {

ByteBuffer& ByteBuffer::little(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        // Shifting rather than copying memory keeps the result independent of the host's byte
        // order: 0x0102 with size 2 gives 02, then 01.
        m_bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    }
    return *this;
}

ByteBuffer& ByteBuffer::u8(std::uint8_t value) {
    return little(value, 1);
}
ByteBuffer& ByteBuffer::i16(std::int16_t value) {
    // The unsigned type of the same width keeps the bit pattern: -2 becomes 0xfffe and is written
    // as fe ff.
    return little(static_cast<std::uint16_t>(value), 2);
}
ByteBuffer& ByteBuffer::u16(std::uint16_t value) {
    return little(value, 2);
}
ByteBuffer& ByteBuffer::i32(std::int32_t value) {
    return little(static_cast<std::uint32_t>(value), 4);
}
ByteBuffer& ByteBuffer::u32(std::uint32_t value) {
    return little(value, 4);
}
ByteBuffer& ByteBuffer::i64(std::int64_t value) {
    return little(static_cast<std::uint64_t>(value), 8);
}
ByteBuffer& ByteBuffer::u64(std::uint64_t value) {
    return little(value, 8);
}
ByteBuffer& ByteBuffer::f32(float value) {
    return little(std::bit_cast<std::uint32_t>(value), 4);
}
ByteBuffer& ByteBuffer::boolean(bool value) {
    return little(value ? 1 : 0, 1);
}

ByteBuffer& ByteBuffer::raw(const std::string& bytes) {
    m_bytes += bytes;
    return *this;
}

ByteBuffer& ByteBuffer::lengthPrefixed(const std::string& text) {
    u32(static_cast<std::uint32_t>(text.size()));
    return raw(text);
}

std::string Hex(const std::string& bytes) {
    std::string text;
    for (unsigned char b : bytes) {
        // Room for two digits and the terminator; b is unsigned, so 0xff prints as ff and not as a
        // sign-extended ffffffff.
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x", b);
        if (!text.empty()) {
            text += ' ';
        }
        text += pair;
    }
    return text;
}

}  // namespace testing_support
