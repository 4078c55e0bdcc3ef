// Text metrics over any bytes (label texts come from scene files and localisation): the first
// two bytes choose a font size and a wrap width. Wrapping only breaks lines: the lines hold
// the text's bytes in order, less the "\n" and the spaces at breaks; no line of two cells or
// more is wider than the width; the size is that of the lines.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/TextCell.h"
#include "engine/text/TextMetrics.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::string WithoutBreaks(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (c != '\n' && c != ' ') {
            kept += c;
        }
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    // The metrics keep no state: no reset needed between inputs.
    fuzz_support::QuietLogs();
    const float fontSize = 1.0f + data[0] % 64;
    const float width = static_cast<float>(data[1]);
    const std::string text = fuzz_support::Bytes(data + 2, size - 2);
    const engine::TextMetrics& metrics = engine::TextMetrics::shared();

    const std::vector<std::string> lines = metrics.lines(text, "Arial", fontSize, width);
    std::string joined;
    float widest = 0;
    for (const std::string& line : lines) {
        joined += line;
        const float lineWidth = metrics.lineWidth(line, "Arial", fontSize);
        widest = std::max(widest, lineWidth);
        if (width > 0 && engine::textCells(line).size() > 1 && lineWidth > width + 1e-3f) {
            fuzz_support::Finding("a wrapped line wider than the width");
        }
    }
    if (WithoutBreaks(joined) != WithoutBreaks(text)) {
        fuzz_support::Finding("wrapping lost or reordered bytes");
    }
    const engine::Size measured = metrics.textSize(text, "Arial", fontSize, {width, 0});
    if (measured.width != widest || measured.height != static_cast<float>(lines.size()) *
                                                           metrics.lineHeight("Arial", fontSize)) {
        fuzz_support::Finding("the text size is not that of its lines");
    }
    return 0;
}
