#pragma once
// How big a text is drawn: the same fixed metrics headless and in a window, whatever the
// font, so that layouts are exact in tests. Replaceable (setShared).
//
//   TextMetrics::shared().textSize("ABCDEFGH", "Arial", 20);        // 80 x 25
//   TextMetrics::shared().lines("one two", "Arial", 20, 40);         // {"one", "two"}
//
// A cell (TextCell.h) is 0.5 x size wide below U+1100, 1.0 x size from there on (CJK, kana,
// Hangul, full width); a stray byte is one narrow cell. A line is 1.25 x size high. Lines
// are split at "\n"; with a width above 0 each is wrapped within it, at the last space that
// keeps the line inside (the space goes), else between cells; a cell wider than the width
// stands alone. A text's size: its widest line by lines x line height; an empty text is
// one empty line (0, 1.25 x size).

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

namespace engine {

struct TextCell;

class TextMetrics {
public:
    // The current metrics, a fresh TextMetrics when none is set; setShared replaces them
    // (null: the defaults again); engine::resetForTests() drops them.
    static TextMetrics& shared();
    static void setShared(std::unique_ptr<TextMetrics> metrics);
    static void purgeShared();

    TextMetrics() = default;
    virtual ~TextMetrics() = default;
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    virtual float cellWidth(const TextCell& cell, const std::string& font, float size) const;
    virtual float lineHeight(const std::string& font, float size) const;

    // The lines as drawn; width 0 (or less) does not wrap.
    std::vector<std::string> lines(const std::string& text, const std::string& font, float size,
                                   float width = 0.0f) const;
    float lineWidth(const std::string& line, const std::string& font, float size) const;
    // Wraps within the dimensions' width when it is above 0.
    Size textSize(const std::string& text, const std::string& font, float size,
                  Size dimensions = {}) const;

private:
    void wrap(const std::string& paragraph, const std::string& font, float size, float width,
              std::vector<std::string>& out) const;
};

}  // namespace engine
