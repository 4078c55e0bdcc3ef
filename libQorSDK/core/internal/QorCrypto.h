#pragma once
// Digests, cipher and encoding behind one static interface; no keys or state of their own.
//
// Lengths are byte counts. A negative length or a null buffer with a non-zero length is logged
// and counts as no bytes; a null or too small output is logged and not written.

#include <string>

class QorCrypto {
public:
    // Base64, standard alphabet with "=" padding, as lines of at most 72 characters each ending
    // in a newline (no input, no text). Both clear out (outSize bytes), copy at most
    // outSize - 1 characters or bytes into it and return the number copied. Decoding skips
    // characters outside the alphabet and stops at the first "=".
    static int encodeBase64(const void* data, int length, char* out, int outSize);
    static int decodeBase64(const char* text, void* out, int outSize);

    // MD5: 16 digest bytes, or 32 lower-case hexadecimal characters.
    static void md5(void* data, int length, unsigned char* digest);
    static std::string CalcMD5(const std::string& text);
    static std::string CalcMD5(const void* data, unsigned length);

    // SHA-1 of a followed by b; the 20 digest bytes are written when digestSize >= 20.
    static void sha1(const unsigned char* a, int aLength, const unsigned char* b, int bLength,
                     unsigned char* digest, int digestSize);

    // RC4 over length bytes (encrypts and decrypts; output may be input). An empty key is
    // refused: the output is zeroed rather than left holding anything readable.
    static void rc4(const unsigned char* key, int keyLength, const unsigned char* input, int length,
                    unsigned char* output);
};
