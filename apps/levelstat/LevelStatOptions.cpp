/*
 * Turns the argument list into a LevelStatOptions in one pass from left to right. Each argument is
 * split at "=" if it has the long form, its value is fetched when the option takes one, and one
 * chain of tests then stores it or refuses it. The first bad argument ends the parse with an error
 * text, even after --help. A repeated option overwrites the earlier value, while level files add
 * up in the order given.
 */
#include "apps/levelstat/LevelStatOptions.h"

#include <charconv>
#include <limits>

namespace {

// A whole decimal number in [low, high].
template <typename Number>
bool ParseNumber(const std::string& text, Number low, Number high, Number& number) {
    // from_chars skips no spaces and takes no plus sign, and it reports overflow as a failure.
    // Requiring rest to reach the end refuses trailing text, so "10" passes and "10x" does not.
    const char* end = text.data() + text.size();
    auto [rest, failure] = std::from_chars(text.data(), end, number);
    return failure == std::errc() && rest == end && !text.empty() && number >= low &&
           number <= high;
}

// The field of a path option, or null.
std::string* PathOption(LevelStatOptions& options, const std::string& name) {
    // The pointer serves twice in the parser: non-null says that the option takes a value, and it
    // is also where the path is stored. A new path option needs only a line here and one in the
    // usage text.
    if (name == "--csv") {
        return &options.csvPath;
    }
    if (name == "--json") {
        return &options.jsonPath;
    }
    if (name == "--assets") {
        return &options.assetRoot;
    }
    return nullptr;
}

}  // namespace

std::optional<LevelStatOptions> ParseLevelStatOptions(const std::vector<std::string>& args,
                                                      std::string& error) {
    LevelStatOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // The split is at the first "=", so "--csv=a=b.csv" gives the name "--csv" and the value
        // "a=b.csv". The value is copied before the name is cut. A level file whose name holds "="
        // stays whole because it does not start with "--".
        if (name.starts_with("--") && name.find('=') != std::string::npos) {
            inlineValue = name.substr(name.find('=') + 1);
            name.resize(name.find('='));
        }
        // The option's value: after "=" or the next argument.
        auto value = [&](std::string& text) {
            if (inlineValue) {
                text = *inlineValue;
                return true;
            }
            if (i + 1 < args.size()) {
                // Advancing i keeps the loop from reading the value again as an argument. The next
                // argument is taken whatever it looks like: in "--plays -5" the value is "-5",
                // which the range check then refuses.
                text = args[++i];
                return true;
            }
            error = name + " needs a value";
            return false;
        };
        // Returns nullopt so that a branch can set the error and leave the parser in one
        // statement.
        auto badValue = [&](const std::string& text, const char* expected) {
            error = name + ": '" + text + "' is not " + expected;
            return std::nullopt;
        };

        std::string* const path = PathOption(options, name);
        const bool takesValue =
            name == "--plays" || name == "--threads" || name == "--seed" || path != nullptr;
        std::string text;
        // The value is fetched before the chain below, so each branch that needs one finds it in
        // text.
        if (takesValue && !value(text)) {
            return std::nullopt;
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--verbose") {
            options.verbose = true;
        } else if (name == "--plays") {
            if (!ParseNumber(text, 0, std::numeric_limits<int>::max(), options.plays)) {
                return badValue(text, "a number of plays (0 or more)");
            }
        } else if (name == "--threads") {
            // The default of 0, one thread per core, applies only when the option is absent;
            // "--threads 0" is refused.
            if (!ParseNumber(text, 1, 1024, options.threads)) {
                return badValue(text, "a thread count from 1 to 1024");
            }
        } else if (name == "--seed") {
            // Parsed into a plain number first because the field is optional and must stay empty
            // when no seed is given. With an unsigned type from_chars accepts no minus sign, so
            // "-1" fails.
            uint64_t seed = 0;
            if (!ParseNumber(text, uint64_t{0}, std::numeric_limits<uint64_t>::max(), seed)) {
                return badValue(text, "a seed (a whole number, 0 or more)");
            }
            options.seed = seed;
        } else if (path) {
            // "--csv=" gives an empty value, which in these fields would mean that the option was
            // not given, so it is refused.
            if (text.empty()) {
                return badValue(text, "a path");
            }
            *path = text;
        } else if (name.starts_with("-") && name != "-") {
            // Known options were matched above, so what still starts with a dash is unknown. A
            // lone "-" is let through as a level file name.
            error = "unknown option " + name;
            return std::nullopt;
        } else {
            options.levelFiles.push_back(args[i]);
        }
    }
    return options;
}

// The defaults named in this text are written by hand, such as 100 plays, and have to be kept in
// step with LevelStatOptions.
std::string LevelStatUsage() {
    return "Usage: kq_levelstat [options] [level-file or folder ...]\n"
           "Plays each level file to its end many times, choosing every move with the\n"
           "target-first strategy, and prints per level the plays by stars (0 = failed),\n"
           "the win rate, the mean moves used (moves levels) and the time taken, each row\n"
           "as soon as its level is done.\n"
           "A level file is binary (.bin) or JSON (.json); a JSON file with a \"board\" is a\n"
           "level source (assets-src/levels/), played as kq_levels would convert it.\n"
           "A folder stands for its .bin and .json files, in name order.\n"
           "Without level files: every level of the world table in the demo asset tree,\n"
           "then the levels of its event archives.\n"
           "\n"
           "Options:\n"
           "  --plays N      plays per level (default 100)\n"
           "  --seed N       seed of the plays, for results that repeat (default: random)\n"
           "  --threads N    worker threads (default: one per core)\n"
           "  --assets DIR   the asset tree of the default levels (default: the staged demo "
           "tree)\n"
           "  --csv FILE     also write the table as CSV\n"
           "  --json FILE    also write the table as JSON\n"
           "  --verbose      show the game's log lines on stderr\n"
           "  --help         show this text\n"
           "\n"
           "Ctrl-C (SIGINT) or SIGTERM stops the run after the plays under way; the finished\n"
           "rows are kept, on stdout and in the files, marked as incomplete.\n"
           "Exit status: 0 done, 1 a level did not load or could not be played to its end,\n"
           "no level to play, or a file could not be written, 2 bad arguments, 130 stopped by\n"
           "a signal. Levels without a move budget (time mode) are listed as not played.\n";
}
