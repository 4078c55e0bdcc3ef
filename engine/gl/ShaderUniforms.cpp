/*
 * Finds uniform names by scanning words, without parsing GLSL as a whole. tokens cuts the source
 * up, declaredUniforms reads on from each word "uniform", and programUniforms joins the two
 * stages. The order of the result matters, since GLProgram uses the index as the location.
 * Preprocessor lines are not evaluated, so declarations in every branch of an #if count.
 */
#include "ShaderUniforms.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace engine {

namespace {

// The cast is needed because isalnum is undefined for negative values, which bytes above 127 can
// be in a plain char.
bool isWordByte(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Words and single punctuation bytes, comments and white space left out.
std::vector<std::string> tokens(const std::string& source) {
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < source.size()) {
        // Comments are tested before punctuation, or their slashes would become tokens. A line
        // comment without a newline, or a block comment without its end, moves i to the end of the
        // source.
        if (source.compare(i, 2, "//") == 0) {
            i = std::min(source.find('\n', i), source.size());
        } else if (source.compare(i, 2, "/*") == 0) {
            const std::size_t end = source.find("*/", i + 2);
            i = end == std::string::npos ? source.size() : end + 2;
        } else if (std::isspace(static_cast<unsigned char>(source[i]))) {
            ++i;
        } else if (isWordByte(source[i])) {
            const std::size_t start = i;
            while (i < source.size() && isWordByte(source[i])) {
                ++i;
            }
            // "vec4 u_tint[2];" becomes "vec4", "u_tint", "[", "2", "]", ";".
            result.push_back(source.substr(start, i - start));
        } else {
            result.push_back(source.substr(i, 1));
            ++i;
        }
    }
    return result;
}

bool isPrecision(const std::string& word) {
    return word == "lowp" || word == "mediump" || word == "highp";
}

// Reads the first byte only; tokens never yields an empty word.
bool isName(const std::string& word) {
    return isWordByte(word[0]) && !std::isdigit(static_cast<unsigned char>(word[0]));
}

}  // namespace

std::vector<std::string> declaredUniforms(const std::string& source) {
    const std::vector<std::string> words = tokens(source);
    std::vector<std::string> names;
    std::size_t i = 0;
    // Past the last word this answers an empty string, which equals no precision word, "[" or ",",
    // so the look-aheads need no bounds test of their own.
    const auto at = [&](std::size_t index) -> const std::string& {
        static const std::string end;
        return index < words.size() ? words[index] : end;
    };
    while (i < words.size()) {
        // For "uniform mediump vec4 u_color, u_tint[2];" the precision and type are stepped over,
        // u_color is taken, the comma leads on to u_tint, its brackets are skipped, and ";" ends
        // the list.
        if (words[i++] != "uniform") {
            continue;
        }
        if (isPrecision(at(i))) {
            ++i;
        }
        ++i;  // the type
        // Names separated by commas, each perhaps with an array size, up to the ";".
        while (i < words.size() && isName(words[i])) {
            // A repeated name keeps its first position, so later locations do not shift.
            if (std::find(names.begin(), names.end(), words[i]) == names.end()) {
                names.push_back(words[i]);
            }
            ++i;
            if (at(i) == "[") {
                // Skips a size of any length, such as a constant expression. Without a "]" it runs
                // to the end, and the outer loop stops too.
                while (i < words.size() && words[i] != "]") {
                    ++i;
                }
                ++i;
            }
            if (at(i) != ",") {
                break;
            }
            ++i;
        }
    }
    return names;
}

std::vector<std::string> programUniforms(const std::string& vertexSource,
                                         const std::string& fragmentSource) {
    std::vector<std::string> uniforms = declaredUniforms(vertexSource);
    // Vertex {u_mvpMatrix} and fragment {u_texture, u_alphaValue} give locations 0, 1 and 2.
    for (std::string& name : declaredUniforms(fragmentSource)) {
        if (std::find(uniforms.begin(), uniforms.end(), name) == uniforms.end()) {
            uniforms.push_back(std::move(name));
        }
    }
    return uniforms;
}

}  // namespace engine
