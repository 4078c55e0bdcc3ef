#pragma once
// A JSON value from its text, as the reader parses it (so integers are signed); a test
// failure and a null value when the text does not parse.
//
//   Json::Value list = JsonOf(R"([{"table_name": "item", "id": 3}])");

#include <json/value.h>

#include <string>

namespace testing_support {

Json::Value JsonOf(const std::string& text);

}  // namespace testing_support
