/*
 * Checks how GameOptions turns launch arguments of the form name=value into typed answers. Parse
 * validates the arguments one by one, stores the good ones over earlier values of the same name,
 * and logs a line for a bad one without disturbing what is already stored. The getters then
 * interpret the stored values or fall back to a default. Most tests parse into an object of their
 * own; the first and last use the shared instance, which QorSDKUtil also hands out.
 */
#include "libQorSDK/core/internal/GameOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// Works on a fresh object and returns it by value, so options from one case cannot leak into
// another or into the shared instance.
GameOptions Parsed(const std::vector<std::string>& arguments) {
    GameOptions options;
    options.Parse(arguments);
    return options;
}

TEST(GameOptionsTest, EmptyOptionsAnswerTheDefaults) {
    // Reads the shared instance, so nothing may have parsed options into it earlier in this
    // process. The last test here does so and has to run after this one.
    const GameOptions& options = GameOptions::GetInstance();
    EXPECT_FALSE(options.IsDebugIntroMode());
    EXPECT_FALSE(options.IsScreenShotMode());
    EXPECT_FALSE(options.IsOutputWorldImageMode());
    EXPECT_FALSE(options.IsAutoMode());
    EXPECT_FALSE(options.IsAutoTestMode());
    EXPECT_FALSE(options.IsBeta());
    EXPECT_FALSE(options.IsDebugReInit());
    EXPECT_FALSE(options.HasUseServer());
    EXPECT_FALSE(options.HasUseWeekServer());
    EXPECT_FALSE(options.HasValue("level"));
    EXPECT_FALSE(options.GetNoAd());
    EXPECT_FALSE(options.IsPaidUser());
    EXPECT_EQ(options.GetUseServer(), "");
    EXPECT_EQ(options.GetUseWeekServer(), "");
    EXPECT_EQ(options.GetValue("level"), "");
    // Unset numbers do not share one default: the auto test type and the screenshot bounds answer
    // -1, the ones below 0.
    EXPECT_EQ(options.GetAutoTestType(), -1);
    EXPECT_EQ(options.GetScreenShotFrom(), -1);
    EXPECT_EQ(options.GetScreenShotTo(), -1);
    EXPECT_EQ(options.GetAIType(), 0);
    EXPECT_EQ(options.GetLevelDifficulty(), 0);
    EXPECT_EQ(options.GetOpenToLevelId(), 0);
    EXPECT_EQ(options.GetScreenShotYOffset(), 0.0f);
}

TEST(GameOptionsTest, EachGetterReadsItsOption) {
    const GameOptions options =
        Parsed({"autotest=2", "aimode=1", "is_beta=true", "debug_reinit=true",
                "use_server=http://a", "use_week_server=http://w", "difficulty=3",
                "screenshotyoffset=-12.5", "screenshotfrom=4", "screenshotto=9",
                "debug_level_id=77", "no_ad=1", "is_paid_user=5", "level=levels/L0007.json"});
    EXPECT_TRUE(options.IsAutoTestMode());
    // No mode argument was passed above, so auto mode must also follow from the other options, not
    // just from mode=auto.
    EXPECT_TRUE(options.IsAutoMode());
    EXPECT_EQ(options.GetAutoTestType(), 2);
    EXPECT_EQ(options.GetAIType(), 1);
    EXPECT_TRUE(options.IsBeta());
    EXPECT_TRUE(options.IsDebugReInit());
    EXPECT_TRUE(options.HasUseServer());
    EXPECT_EQ(options.GetUseServer(), "http://a");
    EXPECT_TRUE(options.HasUseWeekServer());
    EXPECT_EQ(options.GetUseWeekServer(), "http://w");
    EXPECT_EQ(options.GetLevelDifficulty(), 3);
    EXPECT_EQ(options.GetScreenShotYOffset(), -12.5f);
    EXPECT_EQ(options.GetScreenShotFrom(), 4);
    EXPECT_EQ(options.GetScreenShotTo(), 9);
    EXPECT_EQ(options.GetOpenToLevelId(), 77);
    EXPECT_TRUE(options.GetNoAd());
    // The value given was 5, so being paid does not depend on the number being exactly 1.
    EXPECT_TRUE(options.IsPaidUser());
    EXPECT_EQ(options.GetValue("level"), "levels/L0007.json");
}

// Compares text switches letter by letter: mode=Auto and is_beta=TRUE turn nothing on, and
// is_beta=1 does not either, since that switch expects the word true. no_ad is numeric instead, so
// 0 is off and -3 is on.
TEST(GameOptionsTest, TheModeAndTheTextSwitchesMatchExactly) {
    struct Case {
        std::string argument;
        // Expected answers in the order of the columns below. A row checks all six, so a switch
        // that also turned on a neighbour would fail.
        bool debugIntro, screenShot, worldImage, autoMode, beta, noAd;
    };
    const std::vector<Case> cases = {
        {"mode=debugintro", true, false, false, false, false, false},
        {"mode=screenshot", false, true, false, false, false, false},
        {"mode=worldmap", false, false, true, false, false, false},
        {"mode=auto", false, false, false, true, false, false},
        {"mode=Auto", false, false, false, false, false, false},
        {"is_beta=TRUE", false, false, false, false, false, false},
        {"is_beta=1", false, false, false, false, false, false},
        {"no_ad=0", false, false, false, false, false, false},
        {"no_ad=-3", false, false, false, false, false, true},
        {"use_server=", false, false, false, false, false, false},
    };
    for (const Case& test : cases) {
        const GameOptions options = Parsed({test.argument});
        EXPECT_EQ(options.IsDebugIntroMode(), test.debugIntro) << test.argument;
        EXPECT_EQ(options.IsScreenShotMode(), test.screenShot) << test.argument;
        EXPECT_EQ(options.IsOutputWorldImageMode(), test.worldImage) << test.argument;
        EXPECT_EQ(options.IsAutoMode(), test.autoMode) << test.argument;
        EXPECT_EQ(options.IsBeta(), test.beta) << test.argument;
        EXPECT_EQ(options.GetNoAd(), test.noAd) << test.argument;
    }
    // Present but empty: the option is there, its server is not.
    const GameOptions empty = Parsed({"use_server="});
    EXPECT_TRUE(empty.HasValue("use_server"));
    // An empty value is stored without complaint, so code that needs a server address must ask
    // HasUseServer, not HasValue.
    EXPECT_FALSE(empty.HasUseServer());
}

TEST(GameOptionsTest, ABadArgumentIsRefusedWithOneLineAndTheOptionsKept) {
    struct Case {
        std::string argument;
        std::string line;
    };
    // Until a name has been accepted, the message gives the argument's index, which is 0 because
    // one argument is passed; after that it gives the option name. The number cases cover values a
    // lenient parser would let through: 99999999999 does not fit a 32-bit int, " 1" has a leading
    // space, "3px" has trailing text, and 1e999 overflows a double to infinity. The 65-character
    // name and the 1025-character value are over the length limits.
    const std::vector<Case> cases = {
        {"autotest", "launch argument 0 refused: not name=value"},
        {"=3", "launch argument 0 refused: bad option name"},
        {"Mode=auto", "launch argument 0 refused: bad option name"},
        {"mo de=auto", "launch argument 0 refused: bad option name"},
        {std::string(65, 'a') + "=1", "launch argument 0 refused: bad option name"},
        {"autotest=two", "launch option autotest refused: not a whole number"},
        {"autotest=", "launch option autotest refused: not a whole number"},
        {"aimode=1.5", "launch option aimode refused: not a whole number"},
        {"debug_level_id=99999999999", "launch option debug_level_id refused: not a whole number"},
        {"is_paid_user= 1", "launch option is_paid_user refused: not a whole number"},
        {"screenshotyoffset=inf", "launch option screenshotyoffset refused: not a finite number"},
        {"screenshotyoffset=1e999", "launch option screenshotyoffset refused: not a finite number"},
        {"screenshotyoffset=3px", "launch option screenshotyoffset refused: not a finite number"},
        {"level=a\nb", "launch option level refused: value not printable"},
        {"level=" + std::string(1025, 'x'), "launch option level refused: value too long"},
    };
    for (const Case& test : cases) {
        GameOptions options;
        // Gives the options good values first, so a refused argument that reset or overwrote one
        // of them would be noticed below.
        options.Parse({"autotest=1", "aimode=2", "is_paid_user=1", "screenshotyoffset=4",
                       "debug_level_id=5", "level=kept"});
        // Starts after the good arguments were parsed. The whole list is compared, so a second
        // line for the same argument would fail too.
        LogCapture capture;
        options.Parse({test.argument});
        EXPECT_EQ(capture.lines(),
                  (std::vector<testing_support::LogLine>{{2, "GameOptions, " + test.line}}))
            << test.argument;
        EXPECT_EQ(options.GetAutoTestType(), 1) << test.argument;
        EXPECT_EQ(options.GetAIType(), 2) << test.argument;
        EXPECT_TRUE(options.IsPaidUser()) << test.argument;
        EXPECT_EQ(options.GetScreenShotYOffset(), 4.0f) << test.argument;
        EXPECT_EQ(options.GetOpenToLevelId(), 5) << test.argument;
        EXPECT_EQ(options.GetValue("level"), "kept") << test.argument;
        // A refused name must not be stored under its own spelling either.
        EXPECT_FALSE(options.HasValue("Mode")) << test.argument;
    }
}

TEST(GameOptionsTest, GoodArgumentsBesideABadOneAreTakenAndTheLastOfANameWins) {
    LogCapture capture;
    // Traced in order: aimode becomes 1, "x" is refused and leaves it at 1, level is split at its
    // first equals sign and keeps "a=b", and the final aimode replaces 1 with 3.
    const GameOptions options = Parsed({"aimode=1", "aimode=x", "level=a=b", "aimode=3"});
    EXPECT_EQ(options.GetAIType(), 3);
    EXPECT_EQ(options.GetValue("level"), "a=b");
    // Replacing an earlier value is not reported; the one line belongs to aimode=x.
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(GameOptionsTest, TheDesktopPlatformFillsTheSdksRecord) {
    QorSDKUtil* sdk = QorSDKUtil::getInstance();
    sdk->ParseGameOptions({"mode=auto", "aimode=1"});
    // The addresses are compared, so the SDK must expose the shared record itself, not a copy that
    // could drift from it.
    EXPECT_EQ(sdk->GetGameOptions(), &GameOptions::GetInstance());
    EXPECT_TRUE(sdk->GetGameOptions()->IsAutoMode());
    EXPECT_EQ(sdk->GetGameOptions()->GetAIType(), 1);
}

}  // namespace
