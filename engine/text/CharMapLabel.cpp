/*
 * A text node whose content size follows from the byte count and the item size alone. Changing the
 * text or the item size therefore measures again through setString(), while changing the image or
 * the first character leaves the size as it is.
 */
#include "CharMapLabel.h"

#include "engine/EngineLog.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

constexpr int kLargestItem = 4096;

// Logs the sizes that do not fit, naming the map.
bool itemSizeFits(int itemWidth, int itemHeight, const std::string& map) {
    const auto fits = [](int side) { return side >= 1 && side <= kLargestItem; };
    if (!fits(itemWidth) || !fits(itemHeight)) {
        log(kLogError, "char map " + map + ": item size " + std::to_string(itemWidth) + " x " +
                           std::to_string(itemHeight) + " is not in 1..4096");
        return false;
    }
    return true;
}

}  // namespace

CharMapLabel* CharMapLabel::create() {
    CharMapLabel* label = initialised(new CharMapLabel);
    if (label) {
        label->setAnchor({0.5f, 0.5f});
    }
    return label;
}

CharMapLabel* CharMapLabel::create(const std::string& text, const std::string& image, int itemWidth,
                                   int itemHeight, char firstChar) {
    // Checked before the image is loaded, so a bad size costs no texture load; setItemSize()
    // repeats the check for direct callers.
    if (!itemSizeFits(itemWidth, itemHeight, image)) {
        return nullptr;
    }
    CharMapLabel* label = create();
    if (!label || !label->setCharMap(image) || !label->setItemSize(itemWidth, itemHeight)) {
        return nullptr;  // the pool frees it
    }
    label->m_firstChar = firstChar;
    label->setString(text);
    return label;
}

bool CharMapLabel::setCharMap(const std::string& image) {
    Texture* texture = TextureCache::shared().load(image);
    if (!texture) {
        return false;
    }
    m_texture = Rc<Texture>(texture);
    return true;
}

bool CharMapLabel::setItemSize(int itemWidth, int itemHeight) {
    // The map may not be set yet, so the log line needs a name that does not come from the
    // texture.
    if (!itemSizeFits(itemWidth, itemHeight, m_texture ? m_texture->key() : "without an image")) {
        return false;
    }
    m_itemSize = {static_cast<float>(itemWidth), static_cast<float>(itemHeight)};
    // Setting the same text again recomputes the content size for the new items.
    setString(m_text);
    return true;
}

void CharMapLabel::setString(const std::string& text) {
    m_text = text;
    // With 12 x 16 items, "120" measures 36 x 16. Bytes are counted, so a two-byte UTF-8 character
    // takes two items and "\n" takes one without starting a line. An empty text has width 0 but
    // keeps the item height.
    setContentSize({m_itemSize.width * static_cast<float>(m_text.size()), m_itemSize.height});
}

void CharMapLabel::draw(Renderer& renderer) {
    if (!m_texture) {
        return;
    }
    drawText(renderer, *this, *this, "charMap", m_texture->name(), m_text);
}

}  // namespace engine
