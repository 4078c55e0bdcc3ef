/*
 * Checks that carrier pay codes lose their two-character prefix on reading and get MM on writing.
 */
#include "Classes/MatchKernel/Runtime/Economy/KQCarrierPayCode.h"

#include <gtest/gtest.h>

#include "support/Data/JsonOf.h"

namespace {

using testing_support::JsonOf;

TEST(KQCarrierPayCodeTest, TheTwoCharacterPrefixIsDroppedOnReadAndMMWrittenBack) {
    struct Case {
        const char* row;
        const char* read;
    };
    // Two characters are dropped whatever they are; shorter, missing or non-string codes read as
    // empty.
    const Case cases[] = {
        {R"({"code": "MM30000871"})", "30000871"},
        {R"({"code": "HE7"})", "7"},
        {R"({"code": "MM"})", ""},
        {R"({"code": "M"})", ""},
        {R"({})", ""},
        {R"({"code": ["MM1"]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(KQReadCarrierPayCode(JsonOf(c.row), "code"), c.read);
    }
    EXPECT_EQ(KQWriteCarrierPayCode("30000871"), "MM30000871");
    // An empty code stays empty instead of becoming a bare prefix.
    EXPECT_EQ(KQWriteCarrierPayCode(""), "");
}

}  // namespace
