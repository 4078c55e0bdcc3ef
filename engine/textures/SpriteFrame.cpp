#include "SpriteFrame.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture* texture, Rect rect, bool rotated, Point trimOffset,
                         Size originalSize)
    : m_texture(texture),
      m_rect(rect),
      m_rotated(rotated),
      m_trimOffset(trimOffset),
      m_originalSize(originalSize) {}

}  // namespace engine
