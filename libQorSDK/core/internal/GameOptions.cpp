/*
 * Collects name=value texts in a map and answers typed questions from it. Parse checks each value
 * through Refusal before storing it, and the getters convert the stored text again on each call
 * without checking, so they rely on that order. Names without a typed getter are stored too and
 * can be had through GetValue. Nothing here locks, so Parse must not run while another thread
 * reads.
 */
#include "GameOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "QorLog.h"

namespace {

// Longest name and value taken; a level path fits easily.
constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kMaxValueLength = 1024;

// A name read through NumberOr belongs in this list: without its entry a text such as "abc" would
// be stored, and WholeNumberOf would answer 0 for it.
constexpr const char* kIntegerOptions[] = {"autotest",       "aimode",       "difficulty",
                                           "screenshotfrom", "screenshotto", "debug_level_id",
                                           "no_ad",          "is_paid_user"};
constexpr const char* kFloatOption = "screenshotyoffset";

bool IsPrintable(char c) {
    return c >= 0x20 && c != 0x7f;
}

bool IsIntegerOption(const std::string& name) {
    for (const char* option : kIntegerOptions) {
        if (name == option) {
            return true;
        }
    }
    return false;
}

bool IsWholeNumber(const std::string& text) {
    int number = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but no plus sign or leading space, and it must reach the end
    // of the text: "-5" passes, "12x" stops at the x, and "2147483648" is out of range for a
    // 32-bit int.
    const auto [last, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && last == end && !text.empty();
}

bool IsFiniteNumber(const std::string& text) {
    // strtof would skip a leading space, so it is refused here.
    if (text.empty() || text.front() == ' ') {
        return false;
    }
    char* last = nullptr;
    const float number = std::strtof(text.c_str(), &last);
    // The end test refuses trailing text such as "1.5px"; isfinite refuses "inf", "nan" and a
    // number like "1e99" that overflows a float.
    return last == text.c_str() + text.size() && std::isfinite(number);
}

// The number of a checked option.
int WholeNumberOf(const std::string& text) {
    // The result of from_chars can be ignored, because Refusal has already checked the text.
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace

GameOptions& GameOptions::GetInstance() {
    static GameOptions instance;
    return instance;
}

void GameOptions::Parse(const std::vector<std::string>& arguments) {
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // Only the first '=' splits, so a value may hold more of them: "level=a=b" gives the name
        // level and the value a=b.
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos) {
            // Until the name has passed its check, the log gives the argument's position, counted
            // from 0, and not its text.
            QorLog(2, "GameOptions, launch argument %zu refused: not name=value", index);
            continue;
        }
        const std::string name = argument.substr(0, equals);
        const std::string value = argument.substr(equals + 1);
        if (name.empty() || name.size() > kMaxNameLength ||
            name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
            QorLog(2, "GameOptions, launch argument %zu refused: bad option name", index);
            continue;
        }
        if (const char* refusal = Refusal(name, value)) {
            QorLog(2, "GameOptions, launch option %s refused: %s", name.c_str(), refusal);
            continue;
        }
        m_kOptions[name] = value;
    }
}

const char* GameOptions::Refusal(const std::string& name, const std::string& value) {
    if (value.size() > kMaxValueLength) {
        return "value too long";
    }
    for (char c : value) {
        if (!IsPrintable(c)) {
            return "value not printable";
        }
    }
    // An empty value fails here and in the float check, while for other names it is stored as an
    // empty text.
    if (IsIntegerOption(name) && !IsWholeNumber(value)) {
        return "not a whole number";
    }
    if (name == kFloatOption && !IsFiniteNumber(value)) {
        return "not a finite number";
    }
    return nullptr;
}

bool GameOptions::HasValue(const std::string& name) const {
    return m_kOptions.count(name) != 0;
}

std::string GameOptions::GetValue(const std::string& name) const {
    const auto found = m_kOptions.find(name);
    return found == m_kOptions.end() ? std::string() : found->second;
}

int GameOptions::NumberOr(const char* name, int absent) const {
    const auto found = m_kOptions.find(name);
    return found == m_kOptions.end() ? absent : WholeNumberOf(found->second);
}

bool GameOptions::IsDebugIntroMode() const {
    return GetValue("mode") == "debugintro";
}

bool GameOptions::IsScreenShotMode() const {
    return GetValue("mode") == "screenshot";
}

bool GameOptions::IsOutputWorldImageMode() const {
    return GetValue("mode") == "worldmap";
}

bool GameOptions::IsAutoMode() const {
    return GetValue("mode") == "auto" || IsAutoTestMode();
}

bool GameOptions::IsAutoTestMode() const {
    // Presence counts, not the number: "autotest=0" turns the mode on as well.
    return HasValue("autotest");
}

int GameOptions::GetAutoTestType() const {
    // A stored "-1" looks the same as an absent option; IsAutoTestMode tells them apart.
    return NumberOr("autotest", -1);
}

int GameOptions::GetAIType() const {
    return NumberOr("aimode", 0);
}

bool GameOptions::IsBeta() const {
    // Compared as text, so "1" and "True" count as false, unlike with no_ad and is_paid_user,
    // which are read as numbers.
    return GetValue("is_beta") == "true";
}

bool GameOptions::IsDebugReInit() const {
    return GetValue("debug_reinit") == "true";
}

bool GameOptions::HasUseServer() const {
    // Tests the text and not its presence: "use_server=" is stored but counts as no server.
    return !GetUseServer().empty();
}

std::string GameOptions::GetUseServer() const {
    return GetValue("use_server");
}

bool GameOptions::HasUseWeekServer() const {
    return !GetUseWeekServer().empty();
}

std::string GameOptions::GetUseWeekServer() const {
    return GetValue("use_week_server");
}

int GameOptions::GetLevelDifficulty() const {
    return NumberOr("difficulty", 0);
}

float GameOptions::GetScreenShotYOffset() const {
    const auto found = m_kOptions.find(kFloatOption);
    return found == m_kOptions.end() ? 0.0f : std::strtof(found->second.c_str(), nullptr);
}

int GameOptions::GetScreenShotFrom() const {
    return NumberOr("screenshotfrom", -1);
}

int GameOptions::GetScreenShotTo() const {
    return NumberOr("screenshotto", -1);
}

int GameOptions::GetOpenToLevelId() const {
    // An absent option and a stored 0 give the same answer.
    return NumberOr("debug_level_id", 0);
}

bool GameOptions::GetNoAd() const {
    return NumberOr("no_ad", 0) != 0;
}

bool GameOptions::IsPaidUser() const {
    return NumberOr("is_paid_user", 0) != 0;
}
