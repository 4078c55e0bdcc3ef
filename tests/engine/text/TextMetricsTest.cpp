/*
 * Checks how text is split into cells, measured and wrapped, using expected sizes and lines
 * written out as tables. A narrow cell is half the font size wide, a wide one the full size, and
 * each line is 1.25 times the size high. The metrics are a shared object that can be swapped for a
 * subclass, and the last test does so to show that sizes and wrapping both go through the
 * overridable cell width and line height.
 */
#include "engine/text/TextMetrics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextCell.h"
#include "support/Engine/FreshEngineFixture.h"

namespace {

using TextMetricsTest = testing_support::FreshEngineFixture;

struct SizeCase {
    const char* what;
    std::string text;
    float size;
    engine::Size expected;
};

// A byte that belongs to no valid UTF-8 sequence counts as one narrow cell. The surrogate's three
// bytes therefore measure 30 and the four bytes past U+10FFFF measure 40. The border between
// narrow and wide is checked with U+10FF and U+1100, which give 10 + 20 = 30. A line break inside
// a cut sequence still ends the line.
TEST_F(TextMetricsTest, MeasuresNarrowWideAndStrayCellsOverLines) {
    const SizeCase cases[] = {
        {"ASCII", "ABCDEFGH", 20, {80, 25}},
        {"another size", "AB", 16, {16, 20}},
        {"CJK", "\xE4\xBD\xA0\xE5\xA5\xBD", 20, {40, 25}},
        {"kana and Hangul", "\xE3\x82\xAB\xED\x95\x9C", 20, {40, 25}},
        {"last narrow and first wide code point", "\xE1\x83\xBF\xE1\x84\x80", 20, {30, 25}},
        {"four-byte code point", "\xF0\x9F\x98\x80", 20, {20, 25}},
        {"mixed", "Level \xE4\xBD\xA0\xE5\xA5\xBD", 20, {100, 25}},
        {"multi-line, widest line wins", "AB\nCDEF\n", 20, {40, 75}},
        {"empty", "", 20, {0, 25}},
        {"empty lines", "\n", 20, {0, 50}},
        {"lone continuation byte", "\x80", 20, {10, 25}},
        {"invalid lead byte",
         "\xFF"
         "A",
         20,
         {20, 25}},
        {"truncated sequence", "A\xE4\xB8", 20, {30, 25}},
        {"truncated at a line end", "\xE4\xB8\nA", 20, {20, 50}},
        {"overlong", "\xC0\x80", 20, {20, 25}},
        {"surrogate", "\xED\xA0\x80", 20, {30, 25}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 20, {40, 25}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::TextMetrics::shared().textSize(c.text, "Arial", c.size), c.expected);
        // A second font name must give the same result, as these metrics depend on the size and
        // not on the font.
        EXPECT_EQ(engine::TextMetrics::shared().textSize(c.text, "Marker Felt", c.size),
                  c.expected);
    }
}

struct WrapCase {
    const char* what;
    std::string text;
    // A width of 0 means no wrapping; the text is then split at its line breaks alone.
    float width;
    std::vector<std::string> expected;
};

// A break at a space removes that space, even when the space itself is what no longer fits, as in
// "abcd efgh" at 40. "a verylongword" at 50 breaks first at the space, then after each five cells.
// A line takes at least one cell even if that is too wide, since otherwise a width of 5 would
// never get past the first one.
TEST_F(TextMetricsTest, WrapsAtTheLastFittingSpaceElseBetweenCells) {
    // At size 20 a narrow cell is 10 wide, a wide one 20.
    const WrapCase cases[] = {
        {"no width: lines only", "one two three\nfour", 0, {"one two three", "four"}},
        {"at spaces", "one two three", 80, {"one two", "three"}},
        {"the breaking space goes", "abcd efgh", 40, {"abcd", "efgh"}},
        {"a trailing space adds no line", "abcd ", 40, {"abcd"}},
        {"between cells without spaces", "ABCDEFGHIJ", 35, {"ABC", "DEF", "GHI", "J"}},
        {"a long word after a space", "a verylongword", 50, {"a", "veryl", "ongwo", "rd"}},
        {"wide cells",
         "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C",
         50,
         {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xB8\x96\xE7\x95\x8C"}},
        {"each line wrapped", "ab cd\nef", 30, {"ab", "cd", "ef"}},
        {"a cell wider than the width stands alone",
         "\xE4\xBD\xA0"
         "AB",
         5,
         {"\xE4\xBD\xA0", "A", "B"}},
        {"stray bytes are cells", "\xFF\xFF\xFF", 20, {"\xFF\xFF", "\xFF"}},
        {"empty", "", 30, {""}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::TextMetrics::shared().lines(c.text, "Arial", 20, c.width), c.expected);
    }
}

TEST_F(TextMetricsTest, DimensionsWrapTheText) {
    engine::TextMetrics& metrics = engine::TextMetrics::shared();
    EXPECT_EQ(metrics.textSize("one two three", "Arial", 20, {80, 0}), (engine::Size{70, 50}));
    // A height without a width does not wrap: 13 narrow cells stay on one line of 130.
    EXPECT_EQ(metrics.textSize("one two three", "Arial", 20, {0, 100}), (engine::Size{130, 25}));
}

// Every cell as wide as the size, lines as high.
class SquareMetrics : public engine::TextMetrics {
public:
    float cellWidth(const engine::TextCell&, const std::string&, float size) const override {
        return size;
    }
    float lineHeight(const std::string&, float size) const override { return size; }
};

TEST_F(TextMetricsTest, ReplacedMetricsDriveSizesAndWrapping) {
    // The shared metrics take ownership of the replacement. With square cells of 10, a width of 25
    // holds two cells, so "AB CD" breaks at its space.
    engine::TextMetrics::setShared(std::make_unique<SquareMetrics>());
    EXPECT_EQ(engine::TextMetrics::shared().textSize("AB\nC", "Arial", 10), (engine::Size{20, 20}));
    EXPECT_EQ(engine::TextMetrics::shared().lines("AB CD", "Arial", 10, 25),
              (std::vector<std::string>{"AB", "CD"}));
    // Null brings the built-in metrics back, seen in the half-wide cells and the line height of
    // 12.5.
    engine::TextMetrics::setShared(nullptr);
    EXPECT_EQ(engine::TextMetrics::shared().textSize("AB", "Arial", 10), (engine::Size{10, 12.5f}));
}

}  // namespace
