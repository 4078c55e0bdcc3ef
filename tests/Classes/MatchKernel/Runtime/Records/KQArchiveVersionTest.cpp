/*
 * Exercises an archive version as a set of counters, one per device: its partial order, JSON form,
 * parsing, counting and merging. Tests build versions from JSON text through Version() and compare
 * them with the class's own operators. The fixture names this device "A" through a static source
 * that the class shares across objects, and takes it away again after each test. The last test
 * depends on that source being absent.
 */
#include "Classes/MatchKernel/Runtime/Records/KQArchiveVersion.h"

#include <gtest/gtest.h>

#include <string>

#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JsonOf;

// The version of a JSON text such as {"A": 2, "B": 1}.
KQArchiveVersion Version(const std::string& json) {
    KQArchiveVersion version;
    version.Parse(JsonOf(json));
    return version;
}

class KQArchiveVersionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counting raises the entry this source names, and a merge above the limit keeps that
        // entry alone.
        KQArchiveVersion::SetDeviceIdSource([] { return std::string("A"); });
    }
    void TearDown() override { KQArchiveVersion::SetDeviceIdSource(nullptr); }
};

enum class Order { Equal, Less, Greater, Incomparable };

struct OrderCase {
    const char* left;
    const char* right;
    Order order;
};

TEST_F(KQArchiveVersionTest, VersionsArePartiallyOrdered) {
    // A missing device is not the same as a counter of 0: {"A": 0} is greater than null. {"A": 3}
    // is ahead of {"A": 2, "B": 1} on A but lacks B, so neither side covers the other and all five
    // operators answer false.
    const OrderCase cases[] = {
        {"null", "null", Order::Equal},
        {"null", R"({"A": 1})", Order::Less},
        {R"({"A": 2})", R"({"A": 2, "B": 1})", Order::Less},
        {R"({"A": 2, "B": 1})", R"({"A": 2})", Order::Greater},
        {R"({"A": 3})", R"({"A": 2, "B": 1})", Order::Incomparable},
        {R"({"A": 2})", R"({"A": 2})", Order::Equal},
        {R"({"A": 2})", R"({"A": 3})", Order::Less},
        {R"({"A": 2, "B": 5})", R"({"A": 3, "C": 1})", Order::Incomparable},
        {R"({"A": 0})", "null", Order::Greater},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
        const KQArchiveVersion left = Version(c.left);
        const KQArchiveVersion right = Version(c.right);
        EXPECT_EQ(left == right, c.order == Order::Equal);
        EXPECT_EQ(left < right, c.order == Order::Less);
        EXPECT_EQ(left > right, c.order == Order::Greater);
        // Not the negation of >, because for incomparable versions both are false.
        EXPECT_EQ(left <= right, c.order == Order::Less || c.order == Order::Equal);
        EXPECT_EQ(left >= right, c.order == Order::Greater || c.order == Order::Equal);
    }
}

TEST_F(KQArchiveVersionTest, JsonFormIsOneIntegerPerDeviceAndNullForZero) {
    KQArchiveVersion version;
    EXPECT_TRUE(version.isZero());
    EXPECT_TRUE(version.toJSON().isNull());
    EXPECT_TRUE(Version("null").isZero());

    version = Version(R"({"A": 4, "B": 2})");
    EXPECT_EQ(StyledJsonText(version.toJSON()), StyledJsonText(JsonOf(R"({"A": 4, "B": 2})")));
    EXPECT_TRUE(version.toJSON()["A"].isInt());
    EXPECT_EQ(Version(StyledJsonText(version.toJSON())), version);

    version.clear();
    EXPECT_TRUE(version.isZero());
}

TEST_F(KQArchiveVersionTest, ParseKeepsEntriesItDoesNotName) {
    KQArchiveVersion version = Version(R"({"B": 2})");
    // A second Parse overwrites the entries its text names and adds new ones, but drops none: B
    // keeps its 2. An object that is reused needs clear() first if the old entries must go.
    version.Parse(JsonOf(R"({"A": 1})"));
    EXPECT_EQ(version, Version(R"({"A": 1, "B": 2})"));
}

TEST_F(KQArchiveVersionTest, ParseLeavesOutWhatIsNoCounter) {
    testing_support::LogCapture log;
    // Only A is an integer in range: B is a string, C has a fraction, D exceeds 32 bits and E is
    // null. A bad entry is skipped without costing the others.
    EXPECT_EQ(Version(R"({"A": 1, "B": "7", "C": 2.5, "D": 99999999999, "E": null})"),
              Version(R"({"A": 1})"));
    EXPECT_TRUE(log.contains("ArchiveVersion entry B is not an integer", 2));
    EXPECT_TRUE(Version("[1, 2]").isZero());
    EXPECT_TRUE(Version("\"text\"").isZero());
    EXPECT_TRUE(log.contains("ArchiveVersion is not an object", 2));
}

TEST_F(KQArchiveVersionTest, IncrementCountsThisDevice) {
    KQArchiveVersion version = Version(R"({"B": 2})");
    // The postfix form returns the object itself, already raised, and not a copy of the old value.
    // A device without an entry starts at 1.
    EXPECT_EQ(&version++, &version);
    EXPECT_EQ(version, Version(R"({"A": 1, "B": 2})"));
    version++;
    EXPECT_EQ(version, Version(R"({"A": 2, "B": 2})"));
}

TEST_F(KQArchiveVersionTest, MergeTakesTheLargerCounterOfEveryDevice) {
    KQArchiveVersion version = Version(R"({"A": 3, "B": 1})");
    version.merge(Version(R"({"A": 2, "C": 5})"));
    EXPECT_EQ(version, Version(R"({"A": 3, "B": 1, "C": 5})"));
    version.merge(Version(R"({"B": 4})"));
    EXPECT_EQ(version, Version(R"({"A": 3, "B": 4, "C": 5})"));
}

// A version of devices d0 ... d(count - 1), each with counter 1.
KQArchiveVersion ManyDevices(int count) {
    Json::Value json;
    for (int i = 0; i < count; ++i) {
        json["d" + std::to_string(i)] = 1;
    }
    KQArchiveVersion version;
    version.Parse(json);
    return version;
}

TEST_F(KQArchiveVersionTest, AMergeAboveTheLimitShrinksToThisDevice) {
    struct SizeCase {
        int others;  // devices besides this one after the merge
        bool withThisDevice;
        const char* expected;  // null: every entry stays
    };
    // The limit is 110 entries in the merged result. 110 others plus this device make 111, so only
    // {"A": 7} is left; 111 others without it leave {"A": 0}. 109 plus one, or 110 alone, just
    // fit.
    const SizeCase cases[] = {
        {110, true, R"({"A": 7})"},
        {111, false, R"({"A": 0})"},
        {109, true, nullptr},
        {110, false, nullptr},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.others);
        KQArchiveVersion version = c.withThisDevice ? Version(R"({"A": 7})") : KQArchiveVersion();
        const KQArchiveVersion other = ManyDevices(c.others);
        version.merge(other);
        if (c.expected != nullptr) {
            EXPECT_EQ(version, Version(c.expected));
        } else {
            EXPECT_EQ(version.toJSON().size(), c.others + (c.withThisDevice ? 1u : 0u));
            EXPECT_GE(version, other);
        }
    }
}

// A plain TEST without the fixture, so no source is set when the counter is raised.
TEST(KQArchiveVersionSourceTest, CountingWithoutADeviceIdSourceIsFatal) {
    KQArchiveVersion version;
    EXPECT_FATAL(version++, "No device id source for the archive version");
}

}  // namespace
