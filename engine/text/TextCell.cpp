#include "TextCell.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// A multi-byte lead: the bits that mark it, the sequence's length and the smallest code point
// it may carry (anything smaller is overlong).
struct LeadForm {
    unsigned char mask;
    unsigned char marker;
    std::size_t length;
    char32_t smallest;
};

constexpr LeadForm kLeadForms[] = {
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

// The well-formed sequence at the offset, or a stray byte.
TextCell cellAt(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80) {
        return {lead, false, offset, 1};
    }
    const TextCell stray{lead, true, offset, 1};
    const LeadForm* form = nullptr;
    for (const LeadForm& candidate : kLeadForms) {
        if ((lead & candidate.mask) == candidate.marker) {
            form = &candidate;
        }
    }
    if (!form) {
        return stray;
    }
    const std::size_t length = form->length;
    char32_t codePoint = lead & static_cast<unsigned char>(~form->mask);
    if (text.size() - offset < length) {
        return stray;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!isContinuation(byte)) {
            return stray;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < form->smallest || surrogate || codePoint > 0x10FFFF) {
        return stray;
    }
    return {codePoint, false, offset, length};
}

}  // namespace

std::vector<TextCell> textCells(std::string_view text) {
    std::vector<TextCell> cells;
    for (std::size_t offset = 0; offset < text.size();) {
        cells.push_back(cellAt(text, offset));
        offset += cells.back().length;
    }
    return cells;
}

}  // namespace engine
