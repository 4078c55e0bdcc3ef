#pragma once
// A bitmap font read from our JSON font file:
//
//   {"texture": "fonts/score.png", "lineHeight": 32, "advance": 16, "glyphs": {"A": 18}}
//
// "texture" (the glyph sheet), "lineHeight" (in 1..4096) and "advance" (the width of a
// character without a glyph entry, in 0..4096) are required; "glyphs" (optional) gives
// characters, one each, their own widths in 0..4096. A font file is outside input: one that
// is not that JSON is refused with one log line (one that cannot be read is logged by
// the file layer, a texture that cannot be loaded by the texture cache). Texts measure as lines
// split at "\n": the widest line by lines x line height.

#include <map>
#include <optional>
#include <string>

#include "engine/Rc.h"
#include "engine/math/Geometry.h"
#include "engine/textures/Texture.h"

namespace engine {

class BitmapFont {
public:
    static std::optional<BitmapFont> read(const std::string& file);

    Texture* texture() const { return m_texture.get(); }
    float lineHeight() const { return m_lineHeight; }
    Size textSize(const std::string& text) const;

private:
    float lineWidth(const std::string& line) const;

    Rc<Texture> m_texture;
    float m_lineHeight = 0;
    float m_advance = 0;
    std::map<char32_t, float> m_glyphs;
};

}  // namespace engine
