#pragma once
// Conversion between the native UTF-8 text and the UTF-16 text of the Java side.

#include <string>

// The UTF-16 of UTF-8 text; every byte that starts no well-formed sequence (overlong forms,
// surrogates and values past U+10FFFF included) becomes one U+FFFD.
std::u16string QorUtf8ToUtf16(const std::string& text);

// The UTF-8 of UTF-16 units into out; false at an unpaired surrogate or U+0000, which native
// text cannot carry (out then holds the part before it).
bool QorUtf16ToUtf8(const std::u16string& units, std::string& out);
