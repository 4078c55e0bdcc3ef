#pragma once
// A text as cells: each UTF-8 encoded code point is one cell, and so is each byte that does
// not begin a well-formed sequence (a stray byte: a lone continuation byte, a truncated or
// overlong sequence, a surrogate, a code point past U+10FFFF).

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

struct TextCell {
    char32_t codePoint = 0;  // the byte's value for a stray byte
    bool stray = false;
    std::size_t offset = 0;  // of its bytes in the text
    std::size_t length = 0;
};

std::vector<TextCell> textCells(std::string_view text);

}  // namespace engine
