#pragma once
// JSON texts that the reader must refuse without ending the process, for tables of cases
// through every reader of stored or downloaded JSON.
//
//   for (const HostileJson& text : RefusedJsonTexts()) { EXPECT_FALSE(Load(text.bytes)); }

#include <string>
#include <vector>

namespace testing_support {

struct HostileJson {
    const char* name;
    std::string bytes;
};

// depth arrays (open '[') or objects (open '{', each under the key "a") around 0.
std::string NestedJson(int depth, char open);

// Nesting past the reader's limit (closed, unclosed and far past it), cut and empty text, a
// number beyond double and a lone surrogate escape.
const std::vector<HostileJson>& RefusedJsonTexts();

}  // namespace testing_support
