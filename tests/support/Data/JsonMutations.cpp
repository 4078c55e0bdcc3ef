#include "JsonMutations.h"

#include <vector>

#include "support/Data/JsonOf.h"

namespace testing_support {

namespace {

// Array elements past these are left alone: they repeat the first ones' kind.
constexpr Json::ArrayIndex kElementsVisited = 3;

const std::vector<Json::Value>& Replacements() {
    static const std::vector<Json::Value> values = {
        Json::Value(),
        JsonOf(R"("7")"),
        JsonOf("-1"),
        JsonOf("4294967296"),
        JsonOf("1e300"),
        JsonOf("2.5"),
        JsonOf("true"),
        JsonOf("[]"),
        JsonOf(R"([{"a": "b"}, 3])"),
        JsonOf("{}"),
        JsonOf(R"({"1": {"a": []}, "x": -7})"),
    };
    return values;
}

// Replaces the value at the place (in root) by each replacement, then goes into its members.
void Visit(Json::Value& root, Json::Value& place, const std::string& at,
           const std::function<void(const Json::Value&, const std::string&)>& visit) {
    const Json::Value original = place;
    for (const Json::Value& replacement : Replacements()) {
        place = replacement;
        visit(root, at);
    }
    place = original;
    if (place.isObject()) {
        for (const std::string& name : place.getMemberNames()) {
            Visit(root, place[name], at + "/" + name, visit);
        }
    } else if (place.isArray()) {
        for (Json::ArrayIndex i = 0; i < place.size() && i < kElementsVisited; ++i) {
            Visit(root, place[i], at + "/" + std::to_string(i), visit);
        }
    }
}

}  // namespace

void ForEachMutation(const Json::Value& record,
                     const std::function<void(const Json::Value&, const std::string&)>& visit) {
    Json::Value root = record;
    Visit(root, root, "", visit);
}

}  // namespace testing_support
