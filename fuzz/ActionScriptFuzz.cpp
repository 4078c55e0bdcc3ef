// The action scripts (KQAnimAction) over any bytes: a document that parses is either refused
// by the check with a message, or parsed by Create without failing; references are left out,
// as they read other files.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/View/Level/KQAnimAction.h"
#include "Classes/View/Level/KQAnimActionRuntime.h"
#include "engine/JsonText.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool HasReference(const Json::Value& value) {
    if (value.isObject()) {
        for (const std::string& name : value.getMemberNames()) {
            if (name == "ref" || HasReference(value[name])) {
                return true;
            }
        }
    } else if (value.isArray()) {
        for (const Json::Value& element : value) {
            if (HasReference(element)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    KQAnimActionRuntime& runtime = KQAnimActionRuntime::GetInstance();
    runtime.ResetForTests();
    std::string reason;
    const std::optional<Json::Value> json =
        engine::parseJsonText(std::string(reinterpret_cast<const char*>(data), size), reason);
    if (!json) {
        return 0;
    }
    const std::string defect = KQAnimAction::Check(*json, &runtime);
    if (defect.empty() && !HasReference(*json) && !KQAnimAction::Create(*json, &runtime)) {
        fuzz_support::Finding("a checked script gave no action");
    }
    return 0;
}
