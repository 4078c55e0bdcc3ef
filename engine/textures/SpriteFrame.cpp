/*
 * Holds one region of a texture and works out where its picture sits in the untrimmed size.
 */
#include "SpriteFrame.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture* texture, Rect rect, bool rotated, Point trimOffset,
                         Size originalSize)
    : m_texture(texture),
      m_rect(rect),
      m_rotated(rotated),
      m_trimOffset(trimOffset),
      m_originalSize(originalSize) {}

Rect SpriteFrame::pictureRect() const {
    // Original width 100, rect width 60, offset 5: x is 20 + 5 = 25.
    return {{(m_originalSize.width - m_rect.size.width) / 2 + m_trimOffset.x,
             (m_originalSize.height - m_rect.size.height) / 2 + m_trimOffset.y},
            m_rect.size};
}

}  // namespace engine
