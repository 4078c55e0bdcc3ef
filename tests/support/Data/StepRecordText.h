#pragma once
// Every record of a step as text, one line a non-empty record list, objects as "#runtime
// id:type.state" and squares as "x,y": what the settle corpus compares. Board JSON goes in
// as compact text.

#include <string>

#include <json/json.h>

class KQCellMapStablizeStep;

namespace testing_support {

std::string StepRecordText(const KQCellMapStablizeStep& step);
// The value as one line of JSON without spaces.
std::string CompactJson(const Json::Value& value);

}  // namespace testing_support
