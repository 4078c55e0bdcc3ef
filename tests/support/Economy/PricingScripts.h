#pragma once
// The pricing scripts of the tests (tests/Classes/Support/data), and a record of the script
// store holding them by slot.
//
//   MemoryStore scripts(PricingRecord({{0, PricingScript("scaled_price.lua")}}, {{0, "0.5"}}));

#include <cstdint>
#include <map>
#include <string>

namespace testing_support {

// The text of the named script; a missing file fails the test that asked.
std::string PricingScript(const std::string& name);
// The styled text of a script-store record with the scripts and saved texts by slot.
std::string PricingRecord(const std::map<int32_t, std::string>& scripts,
                          const std::map<int32_t, std::string>& saved = {});

}  // namespace testing_support
