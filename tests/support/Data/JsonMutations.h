#pragma once
// Every way of putting a value of another kind in one place of a JSON record: each member and
// each of the first array elements, at any depth, replaced in turn by a null, a text, a
// negative number, a number past the int range, a fraction, a boolean, an empty and a full
// array and object. For checking that a reader of stored records survives what a damaged or
// hostile record holds.
//
//   ForEachMutation(record->toJSON(), [](const Json::Value& mutated, const std::string& at) {
//       KQSetting::Create()->Parse(mutated);
//   });

#include <json/value.h>

#include <functional>
#include <string>

namespace testing_support {

// The record itself is replaced as well (the place "").
void ForEachMutation(
    const Json::Value& record,
    const std::function<void(const Json::Value& mutated, const std::string& at)>& visit);

}  // namespace testing_support
