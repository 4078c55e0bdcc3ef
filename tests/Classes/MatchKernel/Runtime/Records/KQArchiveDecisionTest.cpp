/*
 * Builds pairs of user records that differ in level, crystals and archive version, and checks
 * which copy the archive decision picks. AfterLoad weighs the device copy against the server copy
 * and answers with one of them, or with no value when the player has to choose. TakesGuestCopy
 * answers whether a guest's progress may replace a user's record when the server has none. Both
 * are driven by tables of named cases, and the name is traced on a failure.
 */
#include "Classes/MatchKernel/Runtime/Records/KQArchiveDecision.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQArchiveVersion.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/Data/JsonOf.h"

namespace {

using testing_support::JsonOf;

// A record at the level with the crystals and the version (JSON text; "null" is zero).
std::shared_ptr<KQUserData> Record(int32_t level, int32_t crystals, const char* version) {
    std::shared_ptr<KQUserData> record = KQUserData::Create();
    record->SetCurrentLevel(level, false);
    record->SetCrystalCount(crystals);
    // The version is parsed in place inside the record, so the decision sees it as part of that
    // copy.
    record->GetArchiveVersion().Parse(JsonOf(version));
    return record;
}

// The values a case gives for one side, from which Record builds the full user record.
struct Copy {
    int32_t level;
    int32_t crystals;
    const char* version;
};

using Choice = std::optional<KQGameRuntime::ArchiveType>;

TEST(KQArchiveDecisionTest, AfterALoadTheCopiesDecideOrThePlayerIsAsked) {
    struct Case {
        const char* name;
        Copy device;
        Copy server;
        Choice choice;
    };
    // Without versions, level and crystals count: equal ones keep the device copy, and only a
    // device still at level 1 gives way unasked to a server copy further on. With versions, level
    // and crystals no longer matter: {"A": 1} gives way to {"A": 1, "B": 4} although the device is
    // at level 5 and the server at 2. A missing letter counts as 0, so {"A": 3} against {"B": 1}
    // is ahead in one and behind in the other, and the player is asked.
    const Case cases[] = {
        // A server copy never saved with a version.
        {"same level and crystals keep the device copy",
         {5, 20, "null"},
         {5, 20, "null"},
         KQGameRuntime::ARCHIVE_DEVICE},
        {"same level, other crystals: asked", {5, 20, "null"}, {5, 35, "null"}, std::nullopt},
        {"a device at level 1 takes a server copy further on",
         {1, 20, "null"},
         {7, 20, "null"},
         KQGameRuntime::ARCHIVE_SERVER},
        {"a device further on than level 1: asked", {3, 20, "null"}, {7, 20, "null"}, std::nullopt},
        {"both at level 1 with other crystals: asked",
         {1, 20, "null"},
         {1, 40, "null"},
         std::nullopt},
        // The versions decide.
        {"an equal version keeps the device copy",
         {5, 20, R"({"A": 2})"},
         {9, 90, R"({"A": 2})"},
         KQGameRuntime::ARCHIVE_DEVICE},
        {"a newer device version keeps the device copy",
         {5, 20, R"({"A": 3, "B": 1})"},
         {9, 90, R"({"A": 2})"},
         KQGameRuntime::ARCHIVE_DEVICE},
        {"an older device version takes the server copy",
         {5, 20, R"({"A": 1})"},
         {2, 90, R"({"A": 1, "B": 4})"},
         KQGameRuntime::ARCHIVE_SERVER},
        {"incomparable versions: asked",
         {5, 20, R"({"A": 3})"},
         {9, 90, R"({"B": 1})"},
         std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto device = Record(test.device.level, test.device.crystals, test.device.version);
        const auto server = Record(test.server.level, test.server.crystals, test.server.version);
        // An empty optional stands for asking the player and differs from either archive type.
        EXPECT_EQ(KQArchiveDecision::AfterLoad(*device, *server), test.choice);
    }
}

// With no server copy, the guest's progress replaces only a user's that holds nothing.
TEST(KQArchiveDecisionTest, TheGuestCopyIsTakenOnlyWhenTheUserHasNothingToLose) {
    struct Case {
        const char* name;
        // True when the user's row was made during this binding, so it cannot hold earlier
        // progress.
        bool rowIsNew;
        Copy user;
        int32_t guestLevel;
        bool takesGuest;
    };
    // The guest wins with a new row, with a higher level, or against a level 1 record without a
    // version. A tie at level 6 keeps the user's copy. The second and the last case differ only in
    // the version: {"A": 1} shows the user has saved before, which is enough to keep a level 1
    // record.
    const Case cases[] = {
        {"a row made at this binding", true, {1, 20, "null"}, 4, true},
        {"a fresh record", false, {1, 20, "null"}, 1, true},
        {"a guest further on", false, {6, 20, R"({"A": 5})"}, 9, true},
        {"a user further on keeps their own", false, {12, 20, R"({"A": 5})"}, 4, false},
        {"a user at the guest's level keeps their own", false, {6, 20, R"({"A": 5})"}, 6, false},
        {"a user at level 1 who saved before keeps their own",
         false,
         {1, 20, R"({"A": 1})"},
         1,
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto user = Record(test.user.level, test.user.crystals, test.user.version);
        // The guest has no version in any case, so level 9 wins over level 6 even though the
        // user's version is ahead.
        const auto guest = Record(test.guestLevel, 20, "null");
        EXPECT_EQ(KQArchiveDecision::TakesGuestCopy(test.rowIsNew, *user, *guest), test.takesGuest);
    }
}

}  // namespace
