/*
 * Builds nested JSON by repeating an opening and a closing piece around a 0, and uses it in a
 * shared table of bad texts.
 */
#include "HostileJson.h"

namespace testing_support {

std::string NestedJson(int depth, char open) {
    // Anything but '{' gives arrays. Depth 2 with '{' gives {"a":{"a":0}}, and depth 0 gives a
    // bare 0.
    const std::string opening = open == '{' ? "{\"a\":" : "[";
    const std::string closing = open == '{' ? "}" : "]";
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += opening;
    }
    text += "0";
    for (int i = 0; i < depth; ++i) {
        text += closing;
    }
    return text;
}

const std::vector<HostileJson>& RefusedJsonTexts() {
    // Built once, on the first call, so the returned reference stays valid.
    static const std::vector<HostileJson> texts = {
        {"1000 nested arrays", NestedJson(1000, '[')},
        {"1000 nested objects", NestedJson(1000, '{')},
        {"100000 unclosed arrays", std::string(100000, '[')},
        {"cut object", "{\"a\": "},
        {"empty", ""},
        {"number beyond double", "[1e999]"},
        {"lone surrogate", "[\"\\ud800\"]"},
    };
    return texts;
}

}  // namespace testing_support
