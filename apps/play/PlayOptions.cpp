/*
 * Turns the arguments into a PlayOptions in one pass from left to right, and holds the help text.
 * Flags set a field, options with a value also consume the next argument, and one argument that is
 * no option becomes the script. The first bad argument ends the parse with a reason; rules between
 * options are checked after the pass. When an option is repeated, its last value holds.
 */
#include "PlayOptions.h"

#include <charconv>

namespace {

// The error text for --size and the range check both state this limit, so they change together.
constexpr int kMaxSide = 8192;
// This fits a long of 32 bits too: a larger number fails in from_chars there, and by the range
// check where long is wider.
constexpr long kMaxSeed = 2147483647;

// The whole text has to be the number: from_chars skips no blanks and takes no plus sign, and
// "64px" fails because next stops at the p. A number out of range, such as 9000, is stored in
// value even though the answer is false, so value counts only on true.
bool ParseSide(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [next, result] = std::from_chars(text.data(), end, value);
    return result == std::errc() && next == end && value >= 1 && value <= kMaxSide;
}

// A minus sign is parsed, so "-1" gets as far as the range check and fails there.
bool ParseSeed(const std::string& text, long& seed) {
    const char* end = text.data() + text.size();
    const auto [next, result] = std::from_chars(text.data(), end, seed);
    return result == std::errc() && next == end && seed >= 0 && seed <= kMaxSeed;
}

// Splits at the first x: "640x960" gives 640 and 960, while "640x960x2" leaves "960x2", which
// ParseSide refuses. The width may already be stored when the height fails; the caller then drops
// the options as a whole.
bool ParseSize(const std::string& text, PlayOptions& options) {
    const std::size_t x = text.find('x');
    return x != std::string::npos && ParseSide(text.substr(0, x), options.width) &&
           ParseSide(text.substr(x + 1), options.height);
}

}  // namespace

std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args,
                                            std::string& error) {
    PlayOptions options;
    // Kept apart from options.script, whose default "-" may also be given by hand and so cannot
    // show whether a script was named.
    bool scriptGiven = false;
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::string& arg = args[index];
        const bool hasValue = index + 1 < args.size();
        if (arg == "--help") {
            // Parsing goes on after it, so a bad argument further along still fails the command
            // line.
            options.help = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--board") {
            options.board = true;
        } else if (arg == "--draw") {
            options.draw = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--stay") {
            options.stay = true;
        } else if (arg == "--fast") {
            options.fast = true;
        } else if (arg == "--size" || arg == "--writable" || arg == "--assets" || arg == "--seed") {
            if (!hasValue) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            // Moves past the value so that the loop does not read it as an argument. It is taken
            // whatever it looks like: "--writable --draw" names a folder "--draw" and turns no
            // drawing on.
            const std::string& value = args[++index];
            if (arg == "--size" && !ParseSize(value, options)) {
                error = "--size takes WIDTHxHEIGHT in pixels, 1 to 8192 each";
                return std::nullopt;
            }
            if (arg == "--seed" && !ParseSeed(value, options.seed)) {
                error = "--seed takes a whole number from 0 to 2147483647";
                return std::nullopt;
            }
            if (arg == "--writable") {
                options.writable = value;
            } else if (arg == "--assets") {
                options.assets = value;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short to come here and is taken below as the script.
            error = "unknown option " + arg;
            return std::nullopt;
        } else if (scriptGiven) {
            error = "only one script may be given";
            return std::nullopt;
        } else {
            options.script = arg;
            scriptGiven = true;
        }
    }
    // Checked after the loop so that --stay or --fast may stand before --window. With both given
    // and no window, the message names --stay.
    if ((options.stay || options.fast) && !options.window) {
        error = std::string(options.stay ? "--stay" : "--fast") + " needs --window";
        return std::nullopt;
    }
    return options;
}

// The defaults and limits told here are plain text: the frame size and the seed repeat
// PlayOptions' initialisers, and have to be changed along with them.
std::string PlayUsage() {
    return "kq_play [options] [SCRIPT]   plays the game headless from a script of touches\n"
           "  SCRIPT          a script file; \"-\" or none: standard input\n"
           "  --size WxH      the frame size in pixels (default 640x960)\n"
           "  --writable DIR  the game's writable folder (default: a fresh temporary one)\n"
           "  --assets DIR    the asset tree (default: the staged demo tree)\n"
           "  --verbose       the game's log lines on stderr (errors always)\n"
           "  --board         the board after each settled move (as the script's board on)\n"
           "  --draw          each printed frame's draw list\n"
           "  --seed N        the game's random numbers (default 1): the same run each time\n"
           "  --window        also shows the game in a window, 60 frames a second: the mouse\n"
           "                  is touch 0, Esc the back key, F1 the menu key; the same lines\n"
           "  --stay          with --window: after the script, plays on until it is closed\n"
           "  --fast          with --window: frames as fast as they are drawn\n"
           "  --help          this text\n"
           "Script commands, one a line ('#' starts a comment):\n"
           "  tap X Y | down X Y | move X Y | up X Y   touches in design units\n"
           "  key back                                  the back key\n"
           "  wait N                                    N frames of 1/60 s\n"
           "  until scene NAME [N] | until dialog FILE [N]   frames until it holds (limit N,\n"
           "                                            default 600); past the limit the run "
           "fails\n"
           "  start-level ID                            starts the level as the map would\n"
           "  drag X1 Y1 X2 Y2                          down, move and up, a frame each\n"
           "  board on | board off                      the board after each settled move\n"
           "  auto [N]                                  drags the hint's move at each wait for\n"
           "                                            input until the level is over or a\n"
           "                                            dialog asks (limit N, default 100000)\n"
           "  tap-level ID                              a tap on the level's node on the map\n"
           "Each frame whose state changed prints one line:\n"
           "  frame=N scene=NAME state=S dialogs=BOTTOM,...,TOP clouds=0|1 waiting=0|1\n"
           "and, while a level is played, level=ID pstate=P (the presentation's state)\n"
           "goals=G1,G2,... (what each goal still wants; - for none), and while the map\n"
           "walks the avatar on to the next level, walk=ID. With\n"
           "--draw the frame's draw records follow, one a line, each beginning draw=. A move\n"
           "has settled when the presentation waits for input (state 2) again; the board then\n"
           "prints one line a row, board= and a code per square: . no square, _ no object,\n"
           "else the object's type with a (angry), C (climber) and sN (state N above 0).\n"
           "Exit status: 0 done, 1 a frame limit was passed, a level did not start or its node\n"
           "could not be tapped, 2 bad arguments or script.\n";
}
