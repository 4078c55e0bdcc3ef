/*
 * Checks MD5, SHA-1, Base64 and RC4 against published vectors, then at their limits: every short
 * length, small buffers, null pointers and negative sizes. Small helpers turn the
 * pointer-and-length calls into functions on strings, so results can be compared whole or fed into
 * the next call for a round trip. Buffers are often filled with a marker first, which tells bytes
 * left alone from bytes cleared. Bad arguments are expected to show as log lines at level 2 and
 * empty results.
 */
#include "libQorSDK/core/internal/QorCrypto.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/Data/ByteBuffer.h"
#include "support/LogCapture.h"

namespace {

using testing_support::Hex;
using testing_support::LogCapture;

// The explicit size keeps zero bytes, which a plain C string would end at.
std::string Bytes(const unsigned char* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::string Unhex(const std::string& hex) {
    std::string bytes;
    // Two digits make one byte, so "bb" gives 187; an odd last digit is dropped, and a pair that
    // does not start with a hex digit makes stoi throw.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// Bytes of every value in a scrambled order, so round trips see all of them.
std::string Sample(int length) {
    std::string bytes;
    for (int i = 0; i < length; ++i) {
        // 167 is odd, so it shares no factor with 256 and the first 256 bytes all differ: 13, 180,
        // 91 and so on. Shorter samples hold only part of the values.
        bytes += static_cast<char>((i * 167 + 13) & 0xFF);
    }
    return bytes;
}

std::string Encode(const std::string& bytes) {
    // Twice the input plus 8 leaves room for four characters per three bytes, the newlines and the
    // closing zero: 200 bytes need 268 + 4 + 1 = 273 and get 408.
    std::vector<char> out(bytes.size() * 2 + 8, 'x');
    int count = QorCrypto::encodeBase64(bytes.data(), static_cast<int>(bytes.size()), out.data(),
                                        static_cast<int>(out.size()));
    // The returned count leaves out the closing zero, which must stand right behind the text.
    EXPECT_EQ(out[count], '\0');
    return std::string(out.data(), count);
}

// The text is passed as a C string, so it ends at its first zero byte. The default size covers the
// longest sample here, 200 bytes; a longer result would be clipped.
std::string Decode(const std::string& text, int outSize = 512) {
    std::vector<char> out(outSize, 'x');
    int count = QorCrypto::decodeBase64(text.c_str(), out.data(), outSize);
    return std::string(out.data(), count);
}

// RC4 combines the input with a key stream by XOR, so this one function both encrypts and
// decrypts, and the output is as long as the input.
std::string Rc4(const std::string& key, const std::string& input) {
    std::string output(input.size(), '\0');
    QorCrypto::rc4(reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()),
                   reinterpret_cast<const unsigned char*>(input.data()),
                   static_cast<int>(input.size()), reinterpret_cast<unsigned char*>(output.data()));
    return output;
}

std::string Sha1Hex(const std::string& a, const std::string& b) {
    unsigned char digest[20] = {};
    QorCrypto::sha1(reinterpret_cast<const unsigned char*>(a.data()), static_cast<int>(a.size()),
                    reinterpret_cast<const unsigned char*>(b.data()), static_cast<int>(b.size()),
                    digest, 20);
    std::string hex = Hex(Bytes(digest, 20));
    // The spaces are removed so that the text compares with the usual run of 40 digits.
    std::erase(hex, ' ');
    return hex;
}

TEST(QorCryptoTest, Md5MatchesTheRfc1321Suite) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // Each case goes through all three entry points: the string, the pointer with a length, and
    // the raw call, which gives 16 bytes instead of hex text.
    for (const auto& [text, hex] : cases) {
        EXPECT_EQ(QorCrypto::CalcMD5(text), hex) << text;
        EXPECT_EQ(QorCrypto::CalcMD5(text.data(), static_cast<unsigned>(text.size())), hex);
        unsigned char digest[16];
        std::string copy = text;
        QorCrypto::md5(copy.data(), static_cast<int>(copy.size()), digest);
        EXPECT_EQ(Bytes(digest, 16), Unhex(hex)) << text;
    }
}

TEST(QorCryptoTest, Md5HexIsAlways32LowerCaseDigits) {
    // Lengths 0 to 69 pass the places where MD5's padding spills into another 64-byte block, at 56
    // and again past 64. Digests with small bytes also show whether leading zeros are kept in the
    // hex text.
    for (int length = 0; length < 70; ++length) {
        std::string hex = QorCrypto::CalcMD5(Sample(length));
        ASSERT_EQ(hex.size(), 32u);
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << hex;
    }
    // The text overload digests every byte, embedded zeros included.
    EXPECT_EQ(QorCrypto::CalcMD5(std::string("a\0b", 3)), QorCrypto::CalcMD5("a\0b", 3));
    // A digest that stopped at the first zero would make these two equal.
    EXPECT_NE(QorCrypto::CalcMD5(std::string("a\0b", 3)), QorCrypto::CalcMD5("a"));
}

TEST(QorCryptoTest, Sha1MatchesFips180AndDigestsTheConcatenation) {
    // These are 56 bytes, so the padding no longer fits in the first 64-byte block and a second
    // one is needed.
    const std::string message448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    EXPECT_EQ(Sha1Hex("", ""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Sha1Hex("abc", ""), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Sha1Hex("", "abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The same digest must come out wherever "abc" is split between the two parts.
    EXPECT_EQ(Sha1Hex("ab", "c"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Sha1Hex(message448.substr(0, 20), message448.substr(20)),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // One million letters in two halves. 500000 is not a multiple of 64, so the second half has to
    // continue a block that is already half full.
    EXPECT_EQ(Sha1Hex(std::string(500000, 'a'), std::string(500000, 'a')),
              "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(QorCryptoTest, Sha1LeavesASmallDigestBufferUntouched) {
    LogCapture log;
    unsigned char digest[20];
    std::memset(digest, 0xAA, sizeof digest);
    // The stated size of 19 is one short of a digest; the call must refuse it rather than write a
    // cut digest.
    QorCrypto::sha1(reinterpret_cast<const unsigned char*>("abc"), 3, nullptr, 0, digest, 19);
    EXPECT_EQ(Bytes(digest, 20), std::string(20, '\xAA'));
    EXPECT_TRUE(log.contains("QorCrypto::sha1", 2));
}

TEST(QorCryptoTest, Base64MatchesRfc4648WithAClosingNewline) {
    // One, two and three leftover bytes cover both forms of padding. The last case reaches the end
    // of the alphabet: FB FF splits into 62, 63 and 60, which are '+', '/' and '8'.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg==\n"},
        {"fo", "Zm8=\n"},
        {"foo", "Zm9v\n"},
        {"foob", "Zm9vYg==\n"},
        {"fooba", "Zm9vYmE=\n"},
        {"foobar", "Zm9vYmFy\n"},
        {"\xFB\xFF", "+/8=\n"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Encode(bytes), text) << bytes;
        EXPECT_EQ(Decode(text), bytes) << text;
    }
}

TEST(QorCryptoTest, Base64BreaksLinesAfter72CharactersWithoutDoubledNewlines) {
    const std::string line(72, 'A');
    // 54 bytes fill exactly one line: its break is also the closing newline.
    EXPECT_EQ(Encode(std::string(54, '\0')), line + "\n");
    // The 55th byte starts a second line, and one zero byte alone encodes as "AA==".
    EXPECT_EQ(Encode(std::string(55, '\0')), line + "\nAA==\n");
    EXPECT_EQ(Encode(std::string(108, '\0')), line + "\n" + line + "\n");
    // 111 bytes are two full lines of 54 and three more bytes, which make "AAAA".
    EXPECT_EQ(Encode(std::string(111, '\0')), line + "\n" + line + "\nAAAA\n");
}

TEST(QorCryptoTest, Base64RoundTripsEveryLengthUpTo200) {
    for (int length = 0; length <= 200; ++length) {
        std::string bytes = Sample(length);
        std::string text = Encode(bytes);
        ASSERT_EQ(Decode(text), bytes) << length;
        EXPECT_EQ(text.find("\n\n"), std::string::npos) << length;
        size_t start = 0;
        // Walks line by line, with start just behind the last newline found. 200 bytes give 268
        // characters, so lines of 72, 72, 72 and 52.
        for (size_t end = text.find('\n'); end != std::string::npos;
             start = end + 1, end = text.find('\n', start)) {
            EXPECT_LE(end - start, 72u) << length;
            // Only the last line may be shorter than 72.
            EXPECT_TRUE(end - start == 72 || end + 1 == text.size()) << length;
        }
        // Once no newline is left, start equals the size only if the text ended with one; the
        // empty text passes with 0 on both sides.
        EXPECT_EQ(start, text.size()) << "text must end with a newline, length " << length;
    }
}

TEST(QorCryptoTest, Base64ClipsToTheBufferAndClearsIt) {
    char out[10];
    std::memset(out, 'x', sizeof out);
    // Four characters and the newline are counted; the rest of the buffer is filled with zeros.
    EXPECT_EQ(QorCrypto::encodeBase64("abc", 3, out, 10), 5);
    EXPECT_EQ(std::string(out, 10), std::string("YWJj\n\0\0\0\0\0", 10));

    std::memset(out, 'x', sizeof out);
    // One of the three places goes to the closing zero, so the text is cut in the middle of its
    // group of four.
    EXPECT_EQ(QorCrypto::encodeBase64("abc", 3, out, 3), 2);
    EXPECT_EQ(std::string(out, 3), std::string("YW\0", 3));

    // A single place holds nothing but the closing zero.
    EXPECT_EQ(QorCrypto::encodeBase64("abc", 3, out, 1), 0);
    EXPECT_EQ(out[0], '\0');

    std::memset(out, 'x', sizeof out);
    // Three bytes and a zero fill the stated size of 4. The 'x' behind them shows that nothing is
    // written past that size, although the array is longer.
    EXPECT_EQ(QorCrypto::decodeBase64("Zm9vYmFy", out, 4), 3);
    EXPECT_EQ(std::string(out, 5), std::string("foo\0x", 5));
}

TEST(QorCryptoTest, Base64DecodingSkipsForeignCharactersAndStopsAtPadding) {
    EXPECT_EQ(Decode("Zm9v\nYmFy\n"), "foobar");
    // A group of four may be broken up by skipped characters.
    EXPECT_EQ(Decode("Zm\r\n9v Ym\tFy"), "foobar");
    EXPECT_EQ(Decode(Encode(Sample(150))), Sample(150));
    // Decoding ends at the first '=', so the second group is not read although it is valid by
    // itself.
    EXPECT_EQ(Decode("Zg==Zm8="), "f");
    EXPECT_EQ(Decode(""), "");
}

TEST(QorCryptoTest, Rc4MatchesPublishedVectors) {
    struct Case {
        std::string key;
        std::string plain;
        std::string cipherHex;
    };
    const Case cases[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rc4(c.key, c.plain), Unhex(c.cipherHex)) << c.key;
    }
    // RFC 6229 key streams: offsets 0 and 16, and for the 40-bit key offset 240.
    std::string stream40 = Rc4(Unhex("0102030405"), std::string(256, '\0'));
    EXPECT_EQ(stream40.substr(0, 32), Unhex("b2396305f03dc027ccc3524a0a1118a8"
                                            "6982944f18fc82d589c403a47a0d0919"));
    EXPECT_EQ(stream40.substr(240, 16), Unhex("28cb1132c96ce286421dcaadb8b69eae"));
    EXPECT_EQ(Rc4(Unhex("0102030405060708"), std::string(16, '\0')),
              Unhex("97ab8a1bf0afb96132f2f67258da15a8"));
}

TEST(QorCryptoTest, Rc4RoundTripsAndWorksInPlace) {
    const std::string key = "session key";
    for (int length = 0; length <= 200; ++length) {
        std::string plain = Sample(length);
        ASSERT_EQ(Rc4(key, Rc4(key, plain)), plain) << length;
    }
    std::string text = Sample(40);
    auto* bytes = reinterpret_cast<unsigned char*>(text.data());
    // Input and output are the same buffer, so each byte must be read before it is overwritten. 11
    // is the length of the key text.
    QorCrypto::rc4(reinterpret_cast<const unsigned char*>(key.data()), 11, bytes, 40, bytes);
    EXPECT_EQ(text, Rc4(key, Sample(40)));
}

TEST(QorCryptoTest, Rc4WithoutAKeyZeroesTheOutput) {
    LogCapture log;
    // The output is cleared rather than left as a copy of the input, so a missing key does not
    // pass the plain text on.
    EXPECT_EQ(Rc4("", "secret"), std::string(6, '\0'));
    EXPECT_TRUE(log.contains("QorCrypto::rc4, the key must not be empty", 2));
}

// Bad lengths and buffers are logged and count as nothing; none of them may crash.
TEST(QorCryptoTest, InvalidBuffersAndLengthsAreLoggedAndGiveEmptyResults) {
    LogCapture log;
    char out[8];
    std::memset(out, 'x', sizeof out);
    // A negative length counts as no input, yet the output is still ended with a zero.
    EXPECT_EQ(QorCrypto::encodeBase64("abc", -1, out, 8), 0);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(QorCrypto::encodeBase64(nullptr, 3, out, 8), 0);
    EXPECT_EQ(QorCrypto::encodeBase64("abc", 3, nullptr, 8), 0);
    EXPECT_EQ(QorCrypto::encodeBase64("abc", 3, out, 0), 0);
    EXPECT_EQ(QorCrypto::encodeBase64("abc", 3, out, -5), 0);
    EXPECT_EQ(QorCrypto::decodeBase64(nullptr, out, 8), 0);
    EXPECT_EQ(QorCrypto::decodeBase64("YWJj", nullptr, 8), 0);
    EXPECT_EQ(QorCrypto::decodeBase64("YWJj", out, 0), 0);

    const std::string emptyMd5 = "d41d8cd98f00b204e9800998ecf8427e";
    EXPECT_EQ(QorCrypto::CalcMD5(nullptr, 5), emptyMd5);
    unsigned char digest[20];
    QorCrypto::md5(nullptr, 5, digest);
    EXPECT_EQ(Bytes(digest, 16), Unhex(emptyMd5));
    // The negative length again gives the digest of nothing, even with input and output in the
    // same array.
    QorCrypto::md5(digest, -1, digest);
    EXPECT_EQ(Bytes(digest, 16), Unhex(emptyMd5));
    QorCrypto::md5(digest, 4, nullptr);
    // The null first part counts as empty whatever its length says, so the digest is that of "abc"
    // alone.
    QorCrypto::sha1(nullptr, 3, reinterpret_cast<const unsigned char*>("abc"), 3, digest, 20);
    EXPECT_EQ(Bytes(digest, 20), Unhex("a9993e364706816aba3e25717850c26c9cd0d89d"));
    QorCrypto::sha1(nullptr, 0, nullptr, 0, nullptr, 20);

    unsigned char cipher[4] = {1, 2, 3, 4};
    QorCrypto::rc4(reinterpret_cast<const unsigned char*>("k"), 1, nullptr, 4, cipher);
    QorCrypto::rc4(reinterpret_cast<const unsigned char*>("k"), 1, cipher, -4, cipher);
    QorCrypto::rc4(reinterpret_cast<const unsigned char*>("k"), 1, cipher, 4, nullptr);
    // None of the three calls may touch the buffer: each lacks an input, a valid length or an
    // output.
    EXPECT_EQ(Bytes(cipher, 4), std::string("\1\2\3\4", 4));
    // A null key is treated like an empty one, so the output is cleared.
    QorCrypto::rc4(nullptr, 3, cipher, 4, cipher);
    EXPECT_EQ(Bytes(cipher, 4), std::string(4, '\0'));

    // Eighteen calls above give nineteen lines, so at least one logs more than once. Adding or
    // removing a call here means adjusting this number.
    EXPECT_EQ(log.lines().size(), 19u);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.level, 2) << line.text;
        EXPECT_EQ(line.text.rfind("QorCrypto::", 0), 0u) << line.text;
    }
}

}  // namespace
