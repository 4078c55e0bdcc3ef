/*
 * The language is a number: the override if one is set, otherwise worked out from LANG on each
 * call. A mutex guards the override, and both are built on first use.
 */
#include "Device.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>

namespace engine {

namespace {

std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<int>& Override() {
    static std::optional<int> language;
    return language;
}

int LanguageOfLocale(const char* locale) {
    // Index = language number.
    static const char* const kCodes[] = {"en", "zh", "fr", "it", "de", "es", "nl",
                                         "ru", "ko", "ja", "hu", "pt", "ar"};
    // A missing locale or a short one such as "C" counts as 0, English, as does an unknown code.
    if (locale == nullptr || std::strlen(locale) < 2) {
        return 0;
    }
    for (int number = 0; number < static_cast<int>(std::size(kCodes)); ++number) {
        // Only the first two letters count, in lower case: "pt_BR.UTF-8" matches "pt" and gives
        // 11.
        if (std::strncmp(locale, kCodes[number], 2) == 0) {
            return number;
        }
    }
    return 0;
}

}  // namespace

int Device::language() {
    {
        std::lock_guard<std::mutex> lock(OverrideMutex());
        if (Override()) {
            return *Override();
        }
    }
    return LanguageOfLocale(std::getenv("LANG"));
}

void Device::setLanguage(int language) {
    std::lock_guard<std::mutex> lock(OverrideMutex());
    Override() = language;
}

void Device::clearLanguage() {
    std::lock_guard<std::mutex> lock(OverrideMutex());
    Override().reset();
}

}  // namespace engine
