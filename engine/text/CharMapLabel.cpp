#include "CharMapLabel.h"

#include "engine/EngineLog.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

constexpr int kLargestItem = 4096;

bool itemSide(int side) {
    return side >= 1 && side <= kLargestItem;
}

}  // namespace

CharMapLabel* CharMapLabel::create(const std::string& text, const std::string& image,
                                   int itemWidth, int itemHeight, char firstChar) {
    if (!itemSide(itemWidth) || !itemSide(itemHeight)) {
        log(kLogError, "char map " + image + ": item size " + std::to_string(itemWidth) + " x " +
                           std::to_string(itemHeight) + " is not in 1..4096");
        return nullptr;
    }
    Texture* texture = TextureCache::shared().load(image);
    if (!texture) {
        return nullptr;
    }
    CharMapLabel* label = initialised(new CharMapLabel);
    if (label) {
        label->setAnchor({0.5f, 0.5f});
        label->m_texture = Rc<Texture>(texture);
        label->m_itemSize = {static_cast<float>(itemWidth), static_cast<float>(itemHeight)};
        label->m_firstChar = firstChar;
        label->setString(text);
    }
    return label;
}

void CharMapLabel::setString(const std::string& text) {
    m_text = text;
    setContentSize({m_itemSize.width * static_cast<float>(m_text.size()), m_itemSize.height});
}

void CharMapLabel::draw(Renderer& renderer) {
    drawText(renderer, *this, *this, "charMap", m_texture->name(), m_text);
}

}  // namespace engine
