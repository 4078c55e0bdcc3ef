/*
 * A text node that keeps its content size equal to what its font measures. Both setString() and
 * setFontFile() measure again, so text and font may be set in either order.
 */
#include "BitmapFontLabel.h"

namespace engine {

BitmapFontLabel* BitmapFontLabel::create() {
    BitmapFontLabel* label = initialised(new BitmapFontLabel);
    if (label) {
        label->setAnchor({0.5f, 0.5f});
    }
    return label;
}

BitmapFontLabel* BitmapFontLabel::create(const std::string& text, const std::string& fontFile) {
    BitmapFontLabel* label = create();
    if (label) {
        // Stored directly, as setFontFile() measures it.
        label->m_text = text;
        if (!label->setFontFile(fontFile)) {
            return nullptr;  // the pool frees it
        }
    }
    return label;
}

void BitmapFontLabel::setString(const std::string& text) {
    m_text = text;
    // Without a font the text is only kept; setFontFile() measures it later.
    if (m_font) {
        setContentSize(m_font->textSize(m_text));
    }
}

bool BitmapFontLabel::setFontFile(const std::string& fontFile) {
    std::optional<BitmapFont> font = BitmapFont::read(fontFile);
    if (!font) {
        return false;
    }
    // Replaced only after a successful read, so a refused file changes neither font, file name nor
    // size.
    m_font = std::move(font);
    m_fontFile = fontFile;
    setContentSize(m_font->textSize(m_text));
    return true;
}

void BitmapFontLabel::draw(Renderer& renderer) {
    if (!m_font) {
        return;
    }
    drawText(renderer, *this, *this, "bitmapLabel", m_font->texture()->name(), m_text);
}

}  // namespace engine
