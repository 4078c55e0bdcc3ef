/*
 * Writes draw records as text, one line each in the order they were added. toText hands each
 * record to line, which builds the fixed fields first and appends the optional ones; coordinates
 * go through number so that they share one format.
 */
#include "DrawList.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

std::string number(float value) {
    // -0.0004 and 0.0004 both print as 0.000: no "-0.000" from rounding noise.
    if (std::fabs(value) < 0.0005f) {
        value = 0;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

std::string point(Point p) {
    return "(" + number(p.x) + "," + number(p.y) + ")";
}

std::string line(const DrawRecord& r) {
    std::string text = r.nodeClass + " kind=" + r.kind;
    text += " tex=" + std::to_string(r.texture) + " prog=" + r.program;
    text += " blend=" + std::to_string(r.blend.source) + "," + std::to_string(r.blend.destination);
    text += " color=" + std::to_string(r.color.r) + "," + std::to_string(r.color.g) + "," +
            std::to_string(r.color.b) + "," + std::to_string(r.color.a);
    text += " verts=";
    for (Point p : r.vertices) {
        text += point(p);
    }
    // The parts from here on appear only when set, so a plain record's line ends at its vertices.
    if (!r.text.empty()) {
        text += " text=\"" + r.text + "\"";
    }
    // Origin first, then width x height: a 100 by 50 rectangle at (10, 20) gives
    // scissor=(10.000,20.000)100.000x50.000.
    if (r.scissor) {
        text += " scissor=" + point(r.scissor->origin) + number(r.scissor->size.width) + "x" +
                number(r.scissor->size.height);
    }
    if (r.clip != 0) {
        text += " clip=" + std::to_string(r.clip);
    }
    if (r.target != 0) {
        text += " target=" + std::to_string(r.target);
    }
    return text;
}

}  // namespace

std::string DrawList::toText() const {
    std::string text;
    for (const DrawRecord& record : m_records) {
        text += line(record);
        text += '\n';
    }
    return text;
}

}  // namespace engine
