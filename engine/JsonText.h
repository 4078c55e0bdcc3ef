#pragma once
// Reads the engine's JSON files (frame lists, fonts): the parsed value, or nothing with the
// reason ("not JSON: " and the parser's first line, or its complaint about nesting past 1000
// levels) for the caller's one log line.

#include <json/json.h>

#include <optional>
#include <string>

namespace engine {

std::optional<Json::Value> parseJsonText(const std::string& bytes, std::string& reason);

}  // namespace engine
