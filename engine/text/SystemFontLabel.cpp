/*
 * Keeps a text with its font, size and box, and derives the node's content size from them through
 * the shared TextMetrics. The setters that can change the measured size store their value and then
 * call updateSize(), so layout sees the new size at once. Drawing passes on only the text and
 * reads no metrics.
 */
#include "SystemFontLabel.h"

#include "engine/text/TextMetrics.h"

namespace engine {

SystemFontLabel* SystemFontLabel::create(const std::string& text, const std::string& font,
                                         float size, Size dimensions, HAlign hAlign,
                                         VAlign vAlign) {
    SystemFontLabel* label = initialised(new SystemFontLabel);
    if (label) {
        label->setAnchor({0.5f, 0.5f});
        label->m_text = text;
        label->m_font = font.empty() ? kDefaultFont : font;
        label->m_size = size;
        label->m_dimensions = dimensions;
        label->m_hAlign = hAlign;
        label->m_vAlign = vAlign;
        label->updateSize();
    }
    return label;
}

void SystemFontLabel::setString(const std::string& text) {
    m_text = text;
    updateSize();
}

void SystemFontLabel::setFont(const std::string& font) {
    m_font = font.empty() ? kDefaultFont : font;
    updateSize();
}

void SystemFontLabel::setFontSize(float size) {
    m_size = size;
    updateSize();
}

void SystemFontLabel::setDimensions(Size dimensions) {
    m_dimensions = dimensions;
    updateSize();
}

Size SystemFontLabel::textSize() const {
    return TextMetrics::shared().textSize(m_text, m_font, m_size, m_dimensions);
}

void SystemFontLabel::draw(Renderer& renderer) {
    drawText(renderer, *this, *this, "label", 0, m_text);
}

void SystemFontLabel::updateSize() {
    // One non-zero side is enough: dimensions of 100 x 0 give a content size of 100 x 0, not the
    // measured height.
    const bool fixed = m_dimensions.width != 0 || m_dimensions.height != 0;
    setContentSize(fixed ? m_dimensions : textSize());
}

}  // namespace engine
