/*
 * Runs the text through ParseJsonText; ADD_FAILURE marks the test failed without ending it, so the
 * caller goes on.
 */
#include "JsonOf.h"

#include <gtest/gtest.h>

#include "libQorSDK/core/internal/QorJsonText.h"

namespace testing_support {

Json::Value JsonOf(const std::string& text) {
    Json::Value value;
    if (!ParseJsonText(text, value, false)) {
        ADD_FAILURE() << "not JSON: " << text;
        return Json::Value();
    }
    return value;
}

}  // namespace testing_support
