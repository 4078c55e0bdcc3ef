/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. The way to UTF-16 cannot fail,
 * because NextPoint turns each bad byte into a replacement character and goes on. The way back is
 * strict and stops at the first unit it cannot carry. No state is kept between calls.
 */
#include "QorUtf16.h"

namespace {

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// One code point from text at i (advancing i); U+FFFD, one byte on, for a byte that starts no
// well-formed sequence.
char32_t NextPoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t point = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // Leads 0xC0 and 0xC1 are left out above because they could only begin overlong forms of
        // ASCII.
        extra = 1;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        point = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last byte of the sequence sits at i + extra, so this catches a sequence cut off by the
    // end of the text before any byte past it is read.
    if (i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is read again as a
            // lead: E2 41 gives U+FFFD and then "A".
            ++i;
            return 0xFFFD;
        }
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by extra, the smallest point that needs that many continuation bytes. E0 80 80
    // decodes to 0, below 0x800, and is refused as overlong.
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (point < least[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return point;
}

}  // namespace

std::u16string QorUtf8ToUtf16(const std::string& text) {
    std::u16string units;
    // Enough for any input: one to three bytes give at most one unit each sequence, and four bytes
    // give two.
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t point = NextPoint(text, i);
        if (point < 0x10000) {
            units.push_back(static_cast<char16_t>(point));
        } else {
            // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower
            // ten, 0x200, give DE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        }
    }
    return units;
}

// Appends to out without clearing it, so text already there stays in front.
bool QorUtf16ToUtf8(const std::u16string& units, std::string& out) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (unit == 0 || IsLowSurrogate(unit)) {
            return false;
        }
        if (!IsHighSurrogate(unit)) {
            AppendUtf8(out, unit);
            continue;
        }
        if (i + 1 == units.size() || !IsLowSurrogate(units[i + 1])) {
            return false;
        }
        // The reverse of the split above: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
        // extra step of i then passes over the low half.
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
        ++i;
    }
    return true;
}
