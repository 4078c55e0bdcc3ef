/*
 * Checks three kinds of text label against fixed numbers: system-font text measured in character
 * cells, bitmap-font text measured from a JSON glyph table, and character-map text measured as one
 * fixed item per byte. The fixture writes the font description and the image headers as assets
 * before each test, so that labels can be created by file name. The tests change a label through
 * its setters and read its size back; two of them also add it to the scene and run one frame,
 * because the draw list is filled by drawing. Refused files are checked by a null result together
 * with the captured log lines.
 */
#include "engine/text/BitmapFontLabel.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/SystemFontLabel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Director.h"
#include "engine/render/DrawList.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/ImageFiles.h"
#include "support/Engine/StageFixture.h"

namespace {

using engine::BitmapFontLabel;
using engine::CharMapLabel;
using engine::Size;
using engine::SystemFontLabel;

constexpr const char* kFont =
    R"({"texture": "fonts/score.png", "lineHeight": 30, "advance": 10,
        "glyphs": {"1": 6, "W": 24, "\u4f60": 28}})";

class LabelTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // PngHeader's output is enough for these textures, since the tests compare sizes, names
        // and draw records but no pixels. At 120 wide, digits.png holds ten items of 12.
        asset("fonts/score.png", testing_support::PngHeader({.width = 256, .height = 64}));
        asset("fonts/score.json", kFont);
        asset("fonts/digits.png", testing_support::PngHeader({.width = 120, .height = 16}));
    }
};

TEST_F(LabelTest, SystemFontSizesFollowTheTextAndWrapWithinDimensions) {
    const struct {
        const char* what;
        std::string text;
        Size dimensions;
        // The size of the wrapped text itself, which may differ from the box: ten letters in a
        // width of 35 go three to a line, so the widest line is 30 and the four lines are 100
        // high.
        Size textSize;
        // Equals the text size when no dimensions are given. Otherwise it is the dimensions as
        // passed, even where one of them is 0, as in {35, 0} and {0, 100}.
        Size contentSize;
    } cases[] = {
        {"ASCII", "ABCDEFGH", {}, {80, 25}, {80, 25}},
        {"CJK", "\xE4\xBD\xA0\xE5\xA5\xBD", {}, {40, 25}, {40, 25}},
        {"mixed", "Lv \xE4\xBD\xA0", {}, {50, 25}, {50, 25}},
        {"multi-line", "AB\nABCD\nA", {}, {40, 75}, {40, 75}},
        {"empty", "", {}, {0, 25}, {0, 25}},
        {"bad UTF-8: stray bytes are narrow cells", "A\xFF\xE4\xBD", {}, {40, 25}, {40, 25}},
        {"wraps at spaces", "one two three", {80, 60}, {70, 50}, {80, 60}},
        {"wraps between characters", "ABCDEFGHIJ", {35, 0}, {30, 100}, {35, 0}},
        {"CJK wraps between characters",
         "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96",
         {45, 80},
         {40, 50},
         {45, 80}},
        {"a height alone does not wrap", "ABCDEFGH", {0, 100}, {80, 25}, {0, 100}},
    };
    for (const auto& c : cases) {
        SystemFontLabel* label = SystemFontLabel::create(c.text, "", 20, c.dimensions);
        EXPECT_EQ(label->textSize(), c.textSize) << c.what;
        EXPECT_EQ(label->contentSize(), c.contentSize) << c.what;
        EXPECT_EQ(label->font(), "Arial") << c.what;
    }
}

TEST_F(LabelTest, SystemFontSettersResizeAndTheDrawCarriesTheText) {
    SystemFontLabel* label = SystemFontLabel::create("AB", "Marker", 20);
    EXPECT_EQ(label->font(), "Marker");
    EXPECT_EQ(label->anchor(), (engine::Point{0.5f, 0.5f}));
    label->setString("ABCD");
    EXPECT_EQ(label->contentSize(), (Size{40, 25}));
    // Halving the font size halves both measures: four cells of 5 make 20, and the line height
    // goes from 25 to 12.5.
    label->setFontSize(10);
    EXPECT_EQ(label->contentSize(), (Size{20, 12.5f}));
    label->setDimensions({30, 40});
    EXPECT_EQ(label->contentSize(), (Size{30, 40}));
    // Empty dimensions lift the fixed box, and the content size follows the text again.
    label->setDimensions({});
    EXPECT_EQ(label->contentSize(), (Size{20, 12.5f}));
    label->setFont("");
    EXPECT_EQ(label->font(), "Arial");

    label->setColor({255, 0, 0});
    label->setPosition({100, 100});
    scene()->addChild(label);
    // The label has to be in the scene before the frame runs, or the draw list would have no
    // record of it. With the anchor in the middle, a 20 x 12.5 label at (100, 100) spans x from 90
    // to 110 and y from 93.75 to 106.25, which are the corners expected below.
    frames(1);
    EXPECT_EQ(engine::Director::shared().drawList().toText(),
              "SystemFontLabel kind=label tex=0 prog=builtin.sprite blend=1,771 "
              "color=255,0,0,255 verts=(90.000,106.250)(90.000,93.750)(110.000,106.250)"
              "(110.000,93.750) text=\"ABCD\"\n");
}

TEST_F(LabelTest, LabelsShareTheTextInterface) {
    engine::Node* nodes[] = {SystemFontLabel::create("a", "", 10),
                             BitmapFontLabel::create("a", "fonts/score.json"),
                             CharMapLabel::create("a", "fonts/digits.png", 12, 16, '0')};
    for (engine::Node* node : nodes) {
        // The cast goes through the common Node type, so it proves that each class really derives
        // from Label. The check after it must stop the test, because the next lines use the
        // pointer.
        auto* label = dynamic_cast<engine::Label*>(node);
        ASSERT_NE(label, nullptr) << node->className();
        label->setString("123");
        EXPECT_EQ(label->string(), "123") << node->className();
    }
}

// The width is that of the widest line and the height is 30 for each line. "11\nW\n" has lines of
// 12, 24 and 0, and the trailing line break opens a third line, hence 24 x 90.
TEST_F(LabelTest, ABitmapFontMeasuresByItsGlyphsAndDrawsWithItsTexture) {
    BitmapFontLabel* label = BitmapFontLabel::create("W1x", "fonts/score.json");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->contentSize(), (Size{40, 30}));  // 24 + 6 + the default 10
    const struct {
        const char* what;
        // The wide glyph and the "1" after it are separate literals because a hex escape takes in
        // as many hex digits as follow it; joined, the 1 would become part of \xA0. Their widths
        // add up to 28 + 6 = 34.
        std::string text;
        Size size;
    } cases[] = {
        {"empty: one line", "", {0, 30}},
        {"multi-line", "11\nW\n", {24, 90}},
        {"a wide glyph",
         "\xE4\xBD\xA0"
         "1",
         {34, 30}},
        {"a stray byte takes the default", "\xFF", {10, 30}},
    };
    for (const auto& c : cases) {
        label->setString(c.text);
        EXPECT_EQ(label->contentSize(), c.size) << c.what;
    }
    label->setString("1");
    scene()->addChild(label);
    frames(1);
    // at() throws if nothing was drawn, so a missing record fails the test instead of reading past
    // the end.
    const engine::DrawRecord& record = engine::Director::shared().drawList().records().at(0);
    EXPECT_EQ(record.kind, "bitmapLabel");
    // The record carries the GL name of the font's own texture, which ties the draw to the sheet
    // named in the JSON file.
    EXPECT_EQ(record.texture, label->font().texture()->name());
    EXPECT_EQ(record.text, "1");
}

TEST_F(LabelTest, ABadFontFileGivesNullWithOneLineAndKeepsTheFontInUse) {
    const struct {
        const char* what;
        std::string bytes;
        // The start of the expected log line. For text that is not JSON the parser's own message
        // follows, and its wording is left open.
        std::string line;
    } cases[] = {
        {"not JSON", "{", "bitmap font fonts/bad.json: not JSON: "},
        {"not an object", "[]", "bitmap font fonts/bad.json: not an object"},
        {"no texture", R"({"lineHeight": 30, "advance": 10})",
         "bitmap font fonts/bad.json: has no \"texture\" file name"},
        {"line height 0", R"({"texture": "fonts/score.png", "lineHeight": 0, "advance": 10})",
         "bitmap font fonts/bad.json: has no \"lineHeight\" in 1..4096"},
        {"huge advance", R"({"texture": "fonts/score.png", "lineHeight": 1, "advance": 1e30})",
         "bitmap font fonts/bad.json: has no \"advance\" in 0..4096"},
        {"glyphs a list",
         R"({"texture": "fonts/score.png", "lineHeight": 1, "advance": 1, "glyphs": [1]})",
         "bitmap font fonts/bad.json: has \"glyphs\" that are not an object"},
        {"a glyph of two characters",
         R"({"texture": "fonts/score.png", "lineHeight": 1, "advance": 1, "glyphs": {"ab": 1}})",
         "bitmap font fonts/bad.json: has a glyph \"ab\" that is not one character"},
        {"a glyph width as text",
         R"({"texture": "fonts/score.png", "lineHeight": 1, "advance": 1, "glyphs": {"a": "1"}})",
         "bitmap font fonts/bad.json: has a glyph \"a\" without a width in 0..4096"},
        {"a negative glyph width",
         R"({"texture": "fonts/score.png", "lineHeight": 1, "advance": 1, "glyphs": {"a": -1}})",
         "bitmap font fonts/bad.json: has a glyph \"a\" without a width in 0..4096"},
    };
    // This label is created from the good font and lives through the whole table, so each failed
    // change is tried on the same label.
    BitmapFontLabel* kept = BitmapFontLabel::create("W", "fonts/score.json");
    for (const auto& c : cases) {
        // The same path gets new contents in each round, so the test relies on a refused font file
        // being read afresh at the next attempt.
        asset("fonts/bad.json", c.bytes);
        testing_support::EngineLogCapture log;
        EXPECT_EQ(BitmapFontLabel::create("W", "fonts/bad.json"), nullptr) << c.what;
        EXPECT_FALSE(kept->setFontFile("fonts/bad.json")) << c.what;
        // One line comes from create() and one from setFontFile(). The count is asserted because
        // the next check indexes the lines.
        ASSERT_EQ(log.lines().size(), 2u) << c.what;  // one per read
        // rfind with position 0 can match at the very start and nowhere else, which makes this a
        // prefix test.
        EXPECT_EQ(log.lines()[0].text.rfind(c.line, 0), 0u)
            << c.what << ": " << log.lines()[0].text;
        EXPECT_EQ(kept->fontFile(), "fonts/score.json") << c.what;
        // "W" still measures 24 x 30, so the refused file changed neither the name nor the glyph
        // widths in use.
        EXPECT_EQ(kept->contentSize(), (Size{24, 30})) << c.what;
    }
    testing_support::EngineLogCapture log;
    EXPECT_EQ(BitmapFontLabel::create("W", "fonts/missing.json"), nullptr);
    asset("fonts/nosheet.json", R"({"texture": "fonts/none.png", "lineHeight": 1, "advance": 1})");
    // The JSON here is valid and its sheet is what fails, so the refusal comes from loading the
    // texture and not from parsing the font.
    EXPECT_EQ(BitmapFontLabel::create("W", "fonts/nosheet.json"), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);  // the file layer's and the texture cache's
}

TEST_F(LabelTest, ACharMapTakesOneItemPerByte) {
    CharMapLabel* label = CharMapLabel::create("1234", "fonts/digits.png", 12, 16, '0');
    ASSERT_NE(label, nullptr);
    // Four bytes at 12 each make 48. The empty string below has no width but keeps the item height
    // of 16.
    EXPECT_EQ(label->contentSize(), (Size{48, 16}));
    label->setString("");
    EXPECT_EQ(label->contentSize(), (Size{0, 16}));
    EXPECT_EQ(label->firstChar(), '0');

    testing_support::EngineLogCapture log;
    // Three refusals with one log line each: a width below the range of 1..4096, a height above
    // it, and an image that does not exist.
    EXPECT_EQ(CharMapLabel::create("1", "fonts/digits.png", 0, 16, '0'), nullptr);
    EXPECT_EQ(CharMapLabel::create("1", "fonts/digits.png", 12, 5000, '0'), nullptr);
    EXPECT_EQ(CharMapLabel::create("1", "fonts/none.png", 12, 16, '0'), nullptr);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].text, "char map fonts/digits.png: item size 0 x 16 is not in 1..4096");
}

}  // namespace
