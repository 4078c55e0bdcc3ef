// The bitmap font reader (engine::BitmapFont::read, through BitmapFontLabel) over a 64 x 32
// glyph sheet: a font is refused, or every text measures to a finite size of at least one
// line.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/text/BitmapFontLabel.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The PNG signature and an IHDR chunk of 64 x 32 RGBA: all a headless texture load reads.
const std::string& SheetHeader() {
    static const std::string header = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) +
                                      std::string("\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0\0\0\0\0", 17);
    return header;
}

bool Sane(engine::Size size, float lineHeight) {
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width >= 0 &&
           size.height >= lineHeight;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    const std::string bytes = fuzz_support::Bytes(data, size);
    if (!fuzz_support::WriteFile(fuzz_support::AssetFile("sheet.png"), SheetHeader()) ||
        !fuzz_support::WriteFile(fuzz_support::AssetFile("font.json"), bytes)) {
        fuzz_support::Finding("the scratch files cannot be written");
    }
    engine::BitmapFontLabel* label =
        engine::BitmapFontLabel::create("W1\n\xE4\xBD\xA0\xFF", "font.json");
    if (!label) {
        return 0;
    }
    const float lineHeight = label->font().lineHeight();
    if (!Sane(label->contentSize(), lineHeight)) {
        fuzz_support::Finding("an accepted font measures a text to a bad size");
    }
    // The file's own bytes as a text: any glyph it names.
    label->setString(bytes.substr(0, 256));
    if (!Sane(label->contentSize(), lineHeight)) {
        fuzz_support::Finding("an accepted font measures its own bytes to a bad size");
    }
    return 0;
}
