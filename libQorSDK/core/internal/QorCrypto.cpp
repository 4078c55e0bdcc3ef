/*
 * Turns raw buffers into digests, Base64 text and RC4 output. Each public method first passes its
 * pointers and lengths through Checked, which yields a Bytes view, or through CheckedOutput, and
 * only then does the work. Base64 results are built in a std::string and reach the caller's buffer
 * through CopyClipped, while digests and RC4 write straight into it. Nothing is kept between
 * calls.
 */
#include "QorCrypto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <numeric>
#include <utility>

#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kLineLength = 72;
constexpr int kMd5Size = 16;
constexpr int kSha1Size = 20;

// A view that does not own its bytes, so the caller's buffer has to outlive it.
struct Bytes {
    const unsigned char* data;
    size_t size;
};

// The bytes a caller handed in; invalid ones are logged and count as none.
Bytes Checked(const char* operation, const void* data, long long length) {
    if (length < 0 || (data == nullptr && length > 0)) {
        QorLog(2, "QorCrypto::%s, invalid input of %lld bytes at %p", operation, length, data);
        return {nullptr, 0};
    }
    return {static_cast<const unsigned char*>(data), static_cast<size_t>(length)};
}

// The methods that get no separate output size pass the required size for both numbers, which
// leaves only the null test to matter.
bool CheckedOutput(const char* operation, const void* out, int size, int required) {
    if (out == nullptr || size < required) {
        QorLog(2, "QorCrypto::%s, output of %d bytes at %p is not usable (%d needed)", operation,
               size, out, required);
        return false;
    }
    return true;
}

// Clears out and copies what fits, leaving the last byte zero.
int CopyClipped(const std::string& bytes, void* out, int outSize) {
    // outSize must be at least 1, as both callers check beforehand: with 0 the subtraction below
    // would give -1, a huge size_t. With 5 bytes and outSize 4, 3 bytes are copied and the fourth
    // stays zero.
    std::memset(out, 0, static_cast<size_t>(outSize));
    size_t count = std::min(bytes.size(), static_cast<size_t>(outSize - 1));
    std::memcpy(out, bytes.data(), count);
    return static_cast<int>(count);
}

std::string Base64Text(Bytes input) {
    std::string text;
    // Four characters per started group of three bytes, plus the newlines. 54 bytes make 72
    // characters, so 72 * 73 / 72 + 1 = 74 is reserved for the 73 written.
    text.reserve((input.size + 2) / 3 * 4 * (kLineLength + 1) / kLineLength + 1);
    int column = 0;
    auto put = [&](char c) {
        text += c;
        // The line length is a multiple of 4, so a break falls between groups and never inside
        // one.
        if (++column == kLineLength) {
            text += '\n';
            column = 0;
        }
    };
    for (size_t i = 0; i < input.size; i += 3) {
        size_t remaining = input.size - i;
        // Three bytes are packed into 24 bits and read back as four 6-bit indexes. A lone "A" (65)
        // gives the indexes 16 and 16, then padding: "QQ==".
        uint32_t group = uint32_t{input.data[i]} << 16;
        if (remaining > 1) {
            group |= uint32_t{input.data[i + 1]} << 8;
        }
        if (remaining > 2) {
            group |= input.data[i + 2];
        }
        put(kAlphabet[(group >> 18) & 63]);
        put(kAlphabet[(group >> 12) & 63]);
        put(remaining > 1 ? kAlphabet[(group >> 6) & 63] : '=');
        put(remaining > 2 ? kAlphabet[group & 63] : '=');
    }
    // Ends a partly filled last line; a full one already got its newline in put.
    if (column != 0) {
        text += '\n';
    }
    return text;
}

// The inverse of kAlphabet: 'a' gives 26 and '0' gives 52. Characters outside it give -1.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    return c == '/' ? 63 : -1;
}

std::string Base64Bytes(const char* text) {
    std::string bytes;
    uint32_t bits = 0;
    int count = 0;
    for (const char* c = text; *c != '\0' && *c != '='; ++c) {
        int value = SextetOf(*c);
        // Lets the newlines that Base64Text inserts pass without disturbing the bits collected so
        // far.
        if (value < 0) {
            continue;
        }
        bits = (bits << 6 | static_cast<uint32_t>(value)) & 0xFFF;
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>(bits >> count & 0xFF);
        }
    }
    return bytes;
}

// Hashes the parts in order as if they were one buffer. digest must have room for the full size of
// the type, since it is zeroed to that size on failure.
void Digest(const char* operation, const EVP_MD* type, std::initializer_list<Bytes> parts,
            unsigned char* digest) {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Once done is false the later steps are skipped, so a null context is never used.
    bool done = context != nullptr && EVP_DigestInit_ex(context, type, nullptr) == 1;
    for (const Bytes& part : parts) {
        done = done && EVP_DigestUpdate(context, part.data, part.size) == 1;
    }
    done = done && EVP_DigestFinal_ex(context, digest, nullptr) == 1;
    EVP_MD_CTX_free(context);
    if (!done) {
        QorLog(2, "QorCrypto::%s, the digest could not be computed", operation);
        std::memset(digest, 0, static_cast<size_t>(EVP_MD_get_size(type)));
    }
}

std::string Md5Hex(Bytes input) {
    unsigned char digest[kMd5Size];
    Digest("CalcMD5", EVP_md5(), {input}, digest);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    // High half first, so the byte 0x0A becomes "0a" and the text has a fixed 32 characters.
    for (unsigned char byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

}  // namespace

int QorCrypto::encodeBase64(const void* data, int length, char* out, int outSize) {
    Bytes input = Checked("encodeBase64", data, length);
    if (!CheckedOutput("encodeBase64", out, outSize, 1)) {
        return 0;
    }
    // The text is complete before out is cleared, so the two buffers may overlap.
    return CopyClipped(Base64Text(input), out, outSize);
}

int QorCrypto::decodeBase64(const char* text, void* out, int outSize) {
    if (text == nullptr) {
        QorLog(2, "QorCrypto::decodeBase64, no text given");
        // Going on with empty text still clears a usable output.
        text = "";
    }
    if (!CheckedOutput("decodeBase64", out, outSize, 1)) {
        return 0;
    }
    return CopyClipped(Base64Bytes(text), out, outSize);
}

void QorCrypto::md5(void* data, int length, unsigned char* digest) {
    // Invalid input counts as empty, so the digest of no bytes is written rather than nothing.
    Bytes input = Checked("md5", data, length);
    if (CheckedOutput("md5", digest, kMd5Size, kMd5Size)) {
        Digest("md5", EVP_md5(), {input}, digest);
    }
}

std::string QorCrypto::CalcMD5(const std::string& text) {
    // Takes the length from size(), so zero bytes inside the text are hashed too.
    return Md5Hex({reinterpret_cast<const unsigned char*>(text.data()), text.size()});
}

std::string QorCrypto::CalcMD5(const void* data, unsigned length) {
    // Checked takes a long long, so lengths above the int range do not turn negative.
    return Md5Hex(Checked("CalcMD5", data, length));
}

void QorCrypto::sha1(const unsigned char* a, int aLength, const unsigned char* b, int bLength,
                     unsigned char* digest, int digestSize) {
    Bytes first = Checked("sha1", a, aLength);
    Bytes second = Checked("sha1", b, bLength);
    if (CheckedOutput("sha1", digest, digestSize, kSha1Size)) {
        Digest("sha1", EVP_sha1(), {first, second}, digest);
    }
}

void QorCrypto::rc4(const unsigned char* key, int keyLength, const unsigned char* input, int length,
                    unsigned char* output) {
    Bytes text = Checked("rc4", input, length);
    Bytes secret = Checked("rc4", key, keyLength);
    // After this test length is positive and output holds that many bytes.
    if (text.size == 0 || !CheckedOutput("rc4", output, length, length)) {
        return;
    }
    // An invalid key also arrives here with size 0, and the modulo in the key setup needs a
    // non-zero size.
    if (secret.size == 0) {
        QorLog(2, "QorCrypto::rc4, the key must not be empty");
        std::memset(output, 0, text.size);
        return;
    }
    unsigned char state[256];
    // state starts as 0 to 255 and is only ever swapped, so it stays a permutation of those
    // values.
    std::iota(state, state + 256, 0);
    for (size_t i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + secret.data[i % secret.size]) & 255;
        std::swap(state[i], state[j]);
    }
    // i and j start at 0 and state is rebuilt on every call, so data split over two calls does not
    // give the same bytes as one call.
    for (size_t n = 0, i = 0, j = 0; n < text.size; ++n) {
        i = (i + 1) & 255;
        j = (j + state[i]) & 255;
        std::swap(state[i], state[j]);
        // Reads input byte n before writing output byte n, which is what lets both be the same
        // buffer.
        output[n] = text.data[n] ^ state[(state[i] + state[j]) & 255];
    }
}
