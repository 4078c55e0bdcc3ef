// The script language of kq_play and its command line.

#include "apps/play/PlayScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/play/PlayOptions.h"

namespace {

TEST(PlayScriptTest, ReadsEveryCommandWithItsLine) {
    std::string error;
    const auto commands = ParsePlayScript(
        "# start\n\ntap 160 140.5\ndown -1 2\nmove 3 4 # along\nup 3 4\nkey back\nwait 30\n"
        "until scene GameScene\nuntil dialog Login.ccbi 60\n",
        error);
    ASSERT_TRUE(commands.has_value()) << error;
    ASSERT_EQ(commands->size(), 8u);
    const PlayCommand& tap = (*commands)[0];
    EXPECT_EQ(tap.kind, PlayCommand::Kind::Tap);
    EXPECT_EQ(tap.line, 3);
    EXPECT_FLOAT_EQ(tap.x, 160);
    EXPECT_FLOAT_EQ(tap.y, 140.5f);
    EXPECT_EQ((*commands)[1].kind, PlayCommand::Kind::Down);
    EXPECT_FLOAT_EQ((*commands)[1].x, -1);
    // The comment after the coordinates is dropped; if it were read as further words, the line
    // would be refused for having too many.
    EXPECT_EQ((*commands)[2].kind, PlayCommand::Kind::Move);
    EXPECT_EQ((*commands)[3].kind, PlayCommand::Kind::Up);
    EXPECT_EQ((*commands)[4].kind, PlayCommand::Kind::BackKey);
    EXPECT_EQ((*commands)[5].frames, 30);
    EXPECT_EQ((*commands)[6].kind, PlayCommand::Kind::UntilScene);
    EXPECT_EQ((*commands)[6].name, "GameScene");
    // Without a limit of its own, an until command gets 600 frames, ten seconds at the play
    // clock's sixty frames a second.
    EXPECT_EQ((*commands)[6].frames, 600);
    EXPECT_EQ((*commands)[7].kind, PlayCommand::Kind::UntilDialog);
    EXPECT_EQ((*commands)[7].frames, 60);
    EXPECT_EQ((*commands)[7].line, 10);
}

TEST(PlayScriptTest, ReadsTheLevelCommands) {
    std::string error;
    // Coordinates may be fractions, negative or in exponent form, so 1e2 is read as 100. Both
    // board lines give the same kind of command, told apart by the on flag.
    const auto commands =
        ParsePlayScript("start-level 12\nboard on\ndrag 141.25 221.25 -1 1e2\nboard off\n", error);
    ASSERT_TRUE(commands.has_value()) << error;
    ASSERT_EQ(commands->size(), 4u);
    EXPECT_EQ((*commands)[0].kind, PlayCommand::Kind::StartLevel);
    EXPECT_EQ((*commands)[0].level, 12);
    EXPECT_EQ((*commands)[1].kind, PlayCommand::Kind::Board);
    EXPECT_TRUE((*commands)[1].on);
    const PlayCommand& drag = (*commands)[2];
    EXPECT_EQ(drag.kind, PlayCommand::Kind::Drag);
    EXPECT_EQ(drag.line, 3);
    EXPECT_FLOAT_EQ(drag.x, 141.25f);
    EXPECT_FLOAT_EQ(drag.y, 221.25f);
    EXPECT_FLOAT_EQ(drag.x2, -1);
    EXPECT_FLOAT_EQ(drag.y2, 100);
    EXPECT_EQ((*commands)[3].kind, PlayCommand::Kind::Board);
    EXPECT_FALSE((*commands)[3].on);
}

TEST(PlayScriptTest, RefusesABadLineWithItsNumberAndReason) {
    const std::pair<std::string, std::string> cases[] = {
        {"jump", "line 1: unknown command \"jump\""},
        {"tap 1", "line 1: tap needs two coordinates within -100000..100000"},
        {"tap 1 x", "line 1: tap needs two coordinates within -100000..100000"},
        {"tap 1 200000", "line 1: tap needs two coordinates within -100000..100000"},
        {"tap nan 1", "line 1: tap needs two coordinates within -100000..100000"},
        {"wait 0", "line 1: wait needs a frame count of 1 to 1000000"},
        {"wait 1000001", "line 1: wait needs a frame count of 1 to 1000000"},
        {"wait 5x", "line 1: wait needs a frame count of 1 to 1000000"},
        {"key menu", "line 1: key takes only \"back\""},
        {"until level 3",
         "line 1: until takes \"scene NAME\" or \"dialog FILE\" and an optional frame limit"},
        {"until scene A -4", "line 1: the frame limit must be 1 to 1000000"},
        {"wait 1\n\nup 1 2 3", "line 3: up needs two coordinates within -100000..100000"},
        {"start-level", "line 1: start-level needs a level id of 1 to 1000000"},
        {"start-level 0", "line 1: start-level needs a level id of 1 to 1000000"},
        {"start-level 1000001", "line 1: start-level needs a level id of 1 to 1000000"},
        {"start-level 3 4", "line 1: start-level needs a level id of 1 to 1000000"},
        {"drag 1 2 3", "line 1: drag needs four coordinates within -100000..100000"},
        {"drag 1 2 3 inf", "line 1: drag needs four coordinates within -100000..100000"},
        {"drag 1 2 3 4 5", "line 1: drag needs four coordinates within -100000..100000"},
        {"drag 1 2 -100001 4", "line 1: drag needs four coordinates within -100000..100000"},
        {"board", "line 1: board takes \"on\" or \"off\""},
        {"board yes", "line 1: board takes \"on\" or \"off\""},
    };
    for (const auto& [text, expected] : cases) {
        // A new string for each case, so a message left by the case before cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(ParsePlayScript(text, error).has_value()) << text;
        EXPECT_EQ(error, expected) << text;
    }
}

TEST(PlayOptionsTest, ReadsTheFlagsAndOneScript) {
    std::string error;
    // Size, writable, assets and seed each take the word after them as their value; the one bare
    // word left over is the script.
    const auto options =
        ParsePlayOptions({"--size", "320x480", "--writable", "w", "--assets", "a", "--verbose",
                          "--board", "--draw", "--seed", "42", "s.play"},
                         error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->width, 320);
    EXPECT_EQ(options->height, 480);
    EXPECT_EQ(options->writable, "w");
    EXPECT_EQ(options->assets, "a");
    EXPECT_TRUE(options->verbose);
    EXPECT_TRUE(options->board);
    EXPECT_TRUE(options->draw);
    EXPECT_EQ(options->seed, 42);
    EXPECT_EQ(options->script, "s.play");
    // With no arguments the script is "-", the name for standard input, and the seed is 1, so runs
    // that give no seed all start from the same one.
    EXPECT_EQ(ParsePlayOptions({}, error)->script, "-");
    EXPECT_FALSE(ParsePlayOptions({}, error)->board);
    EXPECT_FALSE(ParsePlayOptions({}, error)->draw);
    EXPECT_EQ(ParsePlayOptions({}, error)->seed, 1);

    // Each list breaks one rule: a size without its height, a size out of range, a flag without
    // its value, a negative seed, a seed of 2147483648, which is one above the largest signed
    // 32-bit number, a seed with a letter after it, two scripts, and --fast without --window. The
    // first element spells out its type because the loop deduces the element type from it; the
    // bare braces after it are converted to that type.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--size", "640"},
                                                {"--size", "9000x10"},
                                                {"--writable"},
                                                {"--seed", "-1"},
                                                {"--seed", "2147483648"},
                                                {"--seed", "7x"},
                                                {"a.play", "b.play"},
                                                {"--fast"}}) {
        EXPECT_FALSE(ParsePlayOptions(bad, error).has_value()) << bad[0];
    }
}

}  // namespace
