/*
 * Fits a design area into a pixel frame and maps touches back. The scale depends on both sizes, so
 * setting either one recomputes it and they may come in any order.
 */
#include "Surface.h"

#include <algorithm>
#include <string>

#include "engine/EngineFail.h"

namespace engine {

void Surface::setFrameSize(float width, float height) {
    m_frameSize = {width, height};
    if (m_hasDesign) {
        setDesignResolution(m_designSize.width, m_designSize.height, Fit::ShowAll);
    }
}

void Surface::setDesignResolution(float width, float height, Fit) {
    // Negated so that NaN fails along with zero and negative sizes.
    if (!(width > 0 && height > 0)) {
        fail("Surface::setDesignResolution of " + std::to_string(width) + " x " +
             std::to_string(height));
    }
    m_designSize = {width, height};
    m_hasDesign = true;
    // A 500 x 500 design on a 2000 x 1000 frame has the ratios 4 and 2; the scale is 2 and the
    // viewport is 1000 x 1000 at (500, 0).
    m_scale = std::min(m_frameSize.width / width, m_frameSize.height / height);
}

Size Surface::designSize() const {
    return m_hasDesign ? m_designSize : m_frameSize;
}

Rect Surface::viewport() const {
    const Size size = designSize();
    const float width = size.width * m_scale;
    const float height = size.height * m_scale;
    return {{(m_frameSize.width - width) / 2, (m_frameSize.height - height) / 2}, {width, height}};
}

Point Surface::toDesign(Point pixel) const {
    const Rect area = viewport();
    // A frame with a zero side gives scale 0, which cannot be divided by.
    if (m_scale == 0) {
        return {};
    }
    // In that example pixel (700, 200) lies 800 above the bottom and becomes (100, 400).
    const float fromBottom = m_frameSize.height - pixel.y;
    return {(pixel.x - area.origin.x) / m_scale, (fromBottom - area.origin.y) / m_scale};
}

}  // namespace engine
