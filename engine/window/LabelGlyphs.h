#pragma once
// The glyphs of labels, drawn by SDL2_ttf with DejaVu Sans into the box each label's record
// gives (the box TextMetrics decided), so that layout and fitting stay those of the
// headless build. Each text is rendered once, white, into a texture of the backend's own
// (named from kFirstName up, apart from the engine's names) and tinted by the label's
// colour when drawn. At most kCacheSize texts are kept; past that the cache starts anew.

#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GLESDriver;

class LabelGlyphs {
public:
    static constexpr unsigned kFirstName = 0x80000000u;
    static constexpr std::size_t kCacheSize = 512;
    static constexpr int kPointSize = 48;

    explicit LabelGlyphs(GLESDriver& driver);
    ~LabelGlyphs();
    LabelGlyphs(const LabelGlyphs&) = delete;
    LabelGlyphs& operator=(const LabelGlyphs&) = delete;

    // The texture of the text, white on clear, to be drawn over the label's box; 0 for an
    // empty text, one that renders to nothing, or without a font.
    unsigned textureFor(const std::string& text);

private:
    void clear();

    GLESDriver& m_driver;
    TTF_Font* m_font = nullptr;
    std::map<std::string, unsigned> m_textures;
    unsigned m_nextName = kFirstName;
};

}  // namespace engine
