/*
 * Measures text by summing cell widths and splits it into drawn lines. textSize() calls lines(),
 * which cuts at line feeds and passes each paragraph to wrap() when there is a width limit. Sums
 * go through the virtual cellWidth() and lineHeight(), so a subclass that overrides those two
 * changes wrapping and sizes together. One replaceable instance is shared by the process.
 */
#include "TextMetrics.h"

#include <algorithm>

#include "engine/text/TextCell.h"

namespace engine {

namespace {

std::unique_ptr<TextMetrics> g_shared;

constexpr char32_t kFirstWide = 0x1100;
// Widths are sums of half sizes; the slack only absorbs float rounding.
constexpr float kFitSlack = 1e-4f;

bool isSpace(const TextCell& cell) {
    return !cell.stray && cell.codePoint == U' ';
}

}  // namespace

// The reference lasts only until setShared() or purgeShared() destroys the instance, so fetch it
// anew rather than keep it.
TextMetrics& TextMetrics::shared() {
    if (!g_shared) {
        g_shared = std::make_unique<TextMetrics>();
    }
    return *g_shared;
}

void TextMetrics::setShared(std::unique_ptr<TextMetrics> metrics) {
    g_shared = std::move(metrics);
}

void TextMetrics::purgeShared() {
    g_shared.reset();
}

float TextMetrics::cellWidth(const TextCell& cell, const std::string&, float size) const {
    const bool wide = !cell.stray && cell.codePoint >= kFirstWide;
    return (wide ? 1.0f : 0.5f) * size;
}

float TextMetrics::lineHeight(const std::string&, float size) const {
    return 1.25f * size;
}

std::vector<std::string> TextMetrics::lines(const std::string& text, const std::string& font,
                                            float size, float width) const {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (true) {
        // With no line feed left, find() gives npos and min() turns that into the text's end,
        // which also ends the loop below.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        if (width > 0.0f) {
            wrap(paragraph, font, size, width, result);
        } else {
            result.push_back(paragraph);
        }
        if (end == text.size()) {
            return result;
        }
        // Skips the line feed itself. For "a\n" start becomes 2, the text's size, so one more turn
        // adds an empty second line.
        start = end + 1;
    }
}

float TextMetrics::lineWidth(const std::string& line, const std::string& font, float size) const {
    float width = 0.0f;
    for (const TextCell& cell : textCells(line)) {
        width += cellWidth(cell, font, size);
    }
    return width;
}

Size TextMetrics::textSize(const std::string& text, const std::string& font, float size,
                           Size dimensions) const {
    // Only the width matters here; the height of the dimensions neither clips nor pads the result.
    const std::vector<std::string> drawn = lines(text, font, size, dimensions.width);
    float widest = 0.0f;
    for (const std::string& line : drawn) {
        widest = std::max(widest, lineWidth(line, font, size));
    }
    return {widest, static_cast<float>(drawn.size()) * lineHeight(font, size)};
}

void TextMetrics::wrap(const std::string& paragraph, const std::string& font, float size,
                       float width, std::vector<std::string>& out) const {
    const std::vector<TextCell> cells = textCells(paragraph);
    // The output already holds earlier paragraphs' lines, so an empty paragraph is recognised by
    // comparing counts, not by out being empty.
    const std::size_t linesBefore = out.size();
    const auto bytes = [&](std::size_t first, std::size_t last) {
        // An index past the last cell stands for the paragraph's end, which lets the final line be
        // cut with last equal to cells.size().
        const std::size_t begin = first < cells.size() ? cells[first].offset : paragraph.size();
        const std::size_t end = last < cells.size() ? cells[last].offset : paragraph.size();
        return paragraph.substr(begin, end - begin);
    };
    // The line under way: cells [start, i); lastSpace is its last space after its first cell.
    std::size_t start = 0;
    // 0 means no space yet: index 0 is never stored, since a space must come after the line's
    // first cell.
    std::size_t lastSpace = 0;
    float used = 0.0f;
    std::size_t i = 0;
    const auto breakAt = [&](std::size_t lineEnd, std::size_t next) {
        out.push_back(bytes(start, lineEnd));
        start = next;
        i = next;
        lastSpace = 0;
        used = 0.0f;
    };
    while (i < cells.size()) {
        const float cell = cellWidth(cells[i], font, size);
        // The first cell of a line is taken even when it is too wide; without that, breakAt(i, i)
        // would repeat forever on it.
        if (i == start || used + cell <= width + kFitSlack) {
            if (isSpace(cells[i]) && i > start) {
                lastSpace = i;
            }
            used += cell;
            ++i;
        } else if (isSpace(cells[i])) {
            // The space that overflows is dropped: "four five" at size 20 and width 40 fills the
            // line with "four", and the next line starts at "five".
            breakAt(i, i + 1);
        } else if (lastSpace > start) {
            // Each cell is measured again at most once: the rest of a line after its last space.
            breakAt(lastSpace, lastSpace + 1);
        } else {
            // No space to break at, so the cell that did not fit starts the next line: "ABCDEFGH"
            // at size 20 and width 40 gives "ABCD" and "EFGH".
            breakAt(i, i);
        }
    }
    // A space that broke the last line leaves nothing after it; an empty paragraph is a line.
    if (start < cells.size() || out.size() == linesBefore) {
        out.push_back(bytes(start, cells.size()));
    }
}

}  // namespace engine
