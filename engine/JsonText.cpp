/*
 * Parses a whole text with JsonCpp and turns both of its ways of failing, a false result and an
 * exception, into an empty optional with a reason.
 */
#include "JsonText.h"

#include <sstream>

namespace engine {

std::optional<Json::Value> parseJsonText(const std::string& bytes, std::string& reason) {
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    std::istringstream stream(bytes);
    // The reader throws when the nesting passes its depth limit (1000).
    try {
        if (!Json::parseFromStream(builder, stream, &root, &errors)) {
            // Without a newline find gives npos, and substr then keeps the whole message.
            reason = "not JSON: " + errors.substr(0, errors.find('\n'));
            return std::nullopt;
        }
    } catch (const Json::Exception& error) {
        reason = std::string("not JSON: ") + error.what();
        return std::nullopt;
    }
    return root;
}

}  // namespace engine
