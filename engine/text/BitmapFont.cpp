/*
 * Turns a JSON font file into glyph widths and a texture, and measures texts with them. read()
 * checks the whole file before it loads the texture or fills a font, so the later conversions need
 * no checks of their own. Measuring splits the text into lines and sums the widths of each line's
 * cells, the same cells that glyph names are parsed into.
 */
#include "BitmapFont.h"

#include <json/json.h>

#include <algorithm>

#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/JsonText.h"
#include "engine/text/TextCell.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

constexpr double kLargest = 4096;

// The type is tested first because asDouble() throws on a string, array or object. A missing field
// reads as null, which is not numeric, so it is refused too.
bool numberIn(const Json::Value& value, double low) {
    return value.isNumeric() && value.asDouble() >= low && value.asDouble() <= kLargest;
}

// The parsed root object, or nothing with the reason.
std::optional<Json::Value> parse(const std::string& bytes, std::string& reason) {
    std::optional<Json::Value> root = parseJsonText(bytes, reason);
    // Looking up a member by name is only valid on an object, and fieldProblem() does so at once.
    if (root && !root->isObject()) {
        reason = "not an object";
        return std::nullopt;
    }
    return root;
}

// Checks the fields but the texture; the reason when one is wrong.
std::string fieldProblem(const Json::Value& root) {
    if (!root["texture"].isString() || root["texture"].asString().empty()) {
        return "has no \"texture\" file name";
    }
    if (!numberIn(root["lineHeight"], 1)) {
        return "has no \"lineHeight\" in 1..4096";
    }
    if (!numberIn(root["advance"], 0)) {
        return "has no \"advance\" in 0..4096";
    }
    const Json::Value& glyphs = root["glyphs"];
    if (glyphs.isNull()) {
        return "";
    }
    if (!glyphs.isObject()) {
        return "has \"glyphs\" that are not an object";
    }
    for (const std::string& name : glyphs.getMemberNames()) {
        // Counted in cells, not bytes, so a character of several UTF-8 bytes can still be one
        // glyph name.
        const std::vector<TextCell> cells = textCells(name);
        if (cells.size() != 1 || cells[0].stray) {
            return "has a glyph \"" + name + "\" that is not one character";
        }
        if (!numberIn(glyphs[name], 0)) {
            return "has a glyph \"" + name + "\" without a width in 0..4096";
        }
    }
    return "";
}

}  // namespace

std::optional<BitmapFont> BitmapFont::read(const std::string& file) {
    const std::optional<std::string> bytes = FileUtils::shared().readAll(file);
    if (!bytes) {
        return std::nullopt;  // logged by the file layer
    }
    std::string reason;
    const std::optional<Json::Value> root = parse(*bytes, reason);
    if (root) {
        reason = fieldProblem(*root);
    }
    // An empty reason is what allows root to be dereferenced below, so parse() has to give one
    // whenever it returns nothing.
    if (!reason.empty()) {
        log(kLogError, "bitmap font " + file + ": " + reason);
        return std::nullopt;
    }
    Texture* texture = TextureCache::shared().load((*root)["texture"].asString());
    if (!texture) {
        return std::nullopt;  // logged by the texture cache
    }
    BitmapFont font;
    font.m_texture = Rc<Texture>(texture);
    font.m_lineHeight = (*root)["lineHeight"].asFloat();
    font.m_advance = (*root)["advance"].asFloat();
    const Json::Value& glyphs = (*root)["glyphs"];
    // Without "glyphs" this is a null value, whose member list is empty, so every character takes
    // the advance.
    for (const std::string& name : glyphs.getMemberNames()) {
        font.m_glyphs[textCells(name)[0].codePoint] = glyphs[name].asFloat();
    }
    return font;
}

// With line height 32, advance 16 and "A" 18 wide, "A\nBB" has lines of 18 and 32 and measures 32
// x 64. An empty text still counts as one line, and a trailing "\n" adds an empty one.
Size BitmapFont::textSize(const std::string& text) const {
    float width = 0;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // On the last line end is npos, and substr() cuts the oversized count at the end of the
        // text.
        width = std::max(width, lineWidth(text.substr(start, end - start)));
        ++lines;
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return {width, static_cast<float>(lines) * m_lineHeight};
}

float BitmapFont::lineWidth(const std::string& line) const {
    float width = 0;
    for (const TextCell& cell : textCells(line)) {
        // A stray cell skips the lookup and takes the advance, like a character without an entry.
        const auto glyph = cell.stray ? m_glyphs.end() : m_glyphs.find(cell.codePoint);
        width += glyph == m_glyphs.end() ? m_advance : glyph->second;
    }
    return width;
}

}  // namespace engine
