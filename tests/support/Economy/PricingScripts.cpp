/*
 * Reads named script files and packs texts by slot into the JSON arrays "script" and "save_data"
 * of one record.
 */
#include "PricingScripts.h"

#include <gtest/gtest.h>
#include <json/value.h>
#include <json/writer.h>

#include <fstream>
#include <sstream>

namespace testing_support {

namespace {

Json::Value SlotTexts(const std::map<int32_t, std::string>& texts) {
    Json::Value array(Json::arrayValue);
    for (const auto& [slot, text] : texts) {
        // The map runs in ascending slot order, so padding to the slot's index is enough: slots 0
        // and 2 give [text, "", text].
        while (array.size() < static_cast<Json::ArrayIndex>(slot)) {
            array.append("");
        }
        array[static_cast<Json::ArrayIndex>(slot)] = text;
    }
    return array;
}

}  // namespace

std::string PricingScript(const std::string& name) {
    std::ifstream file(std::string(KQ_PRICING_SCRIPTS_DIR) + "/" + name);
    // The expectation does not stop the test; a missing file goes on as an empty text.
    EXPECT_TRUE(file.good()) << "no pricing script " << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string PricingRecord(const std::map<int32_t, std::string>& scripts,
                          const std::map<int32_t, std::string>& saved) {
    Json::Value record(Json::objectValue);
    record["script"] = SlotTexts(scripts);
    record["save_data"] = SlotTexts(saved);
    return Json::StyledWriter().write(record);
}

}  // namespace testing_support
