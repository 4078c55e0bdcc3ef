#pragma once
// The drawing surface: its frame size in pixels and the design resolution laid over it.
// Fit::ShowAll scales the design area by the smaller of the two ratios and centres it; the
// visible area is then the whole design area (origin (0, 0), the design size). Touches come
// in pixels with y down and leave in design units with y up.

#include "engine/math/Geometry.h"

namespace engine {

class Surface {
public:
    enum class Fit { ShowAll };

    void setFrameSize(float width, float height);
    Size frameSize() const { return m_frameSize; }
    void setDesignResolution(float width, float height, Fit fit);
    // The design size, else (before one is set) the frame size.
    Size designSize() const;
    // Pixels per design unit; 1 before a design resolution is set.
    float scale() const { return m_scale; }
    // Where the design area lies on the frame, in pixels from the bottom left.
    Rect viewport() const;

    Point visibleOrigin() const { return {}; }
    Size visibleSize() const { return designSize(); }

    Point toDesign(Point pixel) const;

private:
    Size m_frameSize;
    Size m_designSize;
    bool m_hasDesign = false;
    float m_scale = 1;
};

}  // namespace engine
