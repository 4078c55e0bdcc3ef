/*
 * Turns the text of a play script into a list of commands, or refuses the whole text at the first
 * bad line. ParsePlayScript splits the text into lines, Words cuts a line into words, and
 * ParseCommand matches the first word and checks the rest. The reasons ParseCommand gives carry no
 * line number; its caller puts that in front. Lines are judged one by one with no state between
 * them, so an "up" without an earlier "down" passes here.
 */
#include "PlayScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

constexpr int kDefaultLimit = 600;
constexpr int kDefaultAutoLimit = 100000;
// The error texts and the header spell these limits out as literals, so a changed limit must be
// changed there too.
constexpr int kMaxFrames = 1000000;
constexpr float kMaxCoordinate = 100000;
constexpr int kMaxLevelId = 1000000;

// Without a '#', find gives npos and substr keeps the whole line. A '#' inside a word cuts there
// as well: "wait 5#0" yields "wait" and "5". Splitting at whitespace also drops the '\r' of a CRLF
// line end.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The whole word must be the number: "12x" stops before the end and is refused, as are "+5" and a
// value too large for int. A number outside low..high has already been stored in value when this
// returns false.
bool ParseInt(const std::string& text, int low, int high, int& value) {
    const char* end = text.data() + text.size();
    const auto [next, result] = std::from_chars(text.data(), end, value);
    return result == std::errc() && next == end && value >= low && value <= high;
}

// from_chars reads "inf" and "nan" as numbers, hence the finite check. Exponents are accepted:
// "1e3" is 1000, while "1e6" fails the range.
bool ParseCoordinate(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    const auto [next, result] = std::from_chars(text.data(), end, value);
    return result == std::errc() && next == end && std::isfinite(value) &&
           std::fabs(value) <= kMaxCoordinate;
}

// The command of one line's words; false with the reason.
bool ParseCommand(const std::vector<std::string>& words, PlayCommand& command,
                  std::string& reason) {
    // Needs at least one word. On false, command may be partly filled and must be dropped.
    const std::string& verb = words[0];
    if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
        // The count is tested first, so the words indexed after it exist.
        if (words.size() != 3 || !ParseCoordinate(words[1], command.x) ||
            !ParseCoordinate(words[2], command.y)) {
            reason = verb + " needs two coordinates within -100000..100000";
            return false;
        }
        command.kind = verb == "tap"    ? PlayCommand::Kind::Tap
                       : verb == "down" ? PlayCommand::Kind::Down
                       : verb == "move" ? PlayCommand::Kind::Move
                                        : PlayCommand::Kind::Up;
        return true;
    }
    if (verb == "key") {
        if (words.size() != 2 || words[1] != "back") {
            reason = "key takes only \"back\"";
            return false;
        }
        command.kind = PlayCommand::Kind::BackKey;
        return true;
    }
    if (verb == "wait") {
        if (words.size() != 2 || !ParseInt(words[1], 1, kMaxFrames, command.frames)) {
            reason = "wait needs a frame count of 1 to 1000000";
            return false;
        }
        command.kind = PlayCommand::Kind::Wait;
        return true;
    }
    if (verb == "until") {
        if (words.size() < 3 || words.size() > 4 || (words[1] != "scene" && words[1] != "dialog")) {
            reason = "until takes \"scene NAME\" or \"dialog FILE\" and an optional frame limit";
            return false;
        }
        // The default stands only when no limit is given; a bad fourth word refuses the line
        // instead of falling back to it.
        command.frames = kDefaultLimit;
        if (words.size() == 4 && !ParseInt(words[3], 1, kMaxFrames, command.frames)) {
            reason = "the frame limit must be 1 to 1000000";
            return false;
        }
        command.kind =
            words[1] == "scene" ? PlayCommand::Kind::UntilScene : PlayCommand::Kind::UntilDialog;
        // The name isn't checked, so a misspelt one still parses.
        command.name = words[2];
        return true;
    }
    if (verb == "start-level" || verb == "tap-level") {
        if (words.size() != 2 || !ParseInt(words[1], 1, kMaxLevelId, command.level)) {
            reason = verb + " needs a level id of 1 to 1000000";
            return false;
        }
        command.kind =
            verb == "start-level" ? PlayCommand::Kind::StartLevel : PlayCommand::Kind::TapLevel;
        return true;
    }
    if (verb == "drag") {
        if (words.size() != 5 || !ParseCoordinate(words[1], command.x) ||
            !ParseCoordinate(words[2], command.y) || !ParseCoordinate(words[3], command.x2) ||
            !ParseCoordinate(words[4], command.y2)) {
            reason = "drag needs four coordinates within -100000..100000";
            return false;
        }
        command.kind = PlayCommand::Kind::Drag;
        return true;
    }
    if (verb == "board") {
        if (words.size() != 2 || (words[1] != "on" && words[1] != "off")) {
            reason = "board takes \"on\" or \"off\"";
            return false;
        }
        command.kind = PlayCommand::Kind::Board;
        command.on = words[1] == "on";
        return true;
    }
    if (verb == "auto") {
        command.frames = kDefaultAutoLimit;
        if (words.size() > 2 ||
            (words.size() == 2 && !ParseInt(words[1], 1, kMaxFrames, command.frames))) {
            reason = "auto takes an optional frame limit of 1 to 1000000";
            return false;
        }
        command.kind = PlayCommand::Kind::Auto;
        return true;
    }
    reason = "unknown command \"" + verb + "\"";
    return false;
}

}  // namespace

std::optional<std::vector<PlayCommand>> ParsePlayScript(const std::string& text,
                                                        std::string& error) {
    std::vector<PlayCommand> commands;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines are skipped, so errors name the line as an editor shows it.
        ++number;
        const std::vector<std::string> words = Words(line);
        if (words.empty()) {
            continue;
        }
        // A new command for each line keeps fields from leaking out of the one before.
        PlayCommand command;
        command.line = number;
        std::string reason;
        if (!ParseCommand(words, command, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    // A script with no commands gives an empty list, not nullopt, so success is told by the
    // optional and not by the size.
    return commands;
}
