#include "Device.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <string>
#include <string_view>

#include "EngineLog.h"

namespace engine {

namespace {

constexpr int kNoOverride = -1;

// Codes in the order of the language numbers.
constexpr std::array<std::string_view, Device::kLanguageCount> kLanguageCodes = {
    "en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja", "hu", "pt", "ar"};

std::atomic<int> g_override{kNoOverride};

int languageFromEnvironment() {
    const char* lang = std::getenv("LANG");
    if (lang == nullptr) {
        return 0;
    }
    const std::string_view value(lang);
    const std::string_view code = value.substr(0, value.find_first_of("_.@-"));
    for (int number = 0; number < Device::kLanguageCount; ++number) {
        if (kLanguageCodes[number] == code) {
            return number;
        }
    }
    return 0;
}

}  // namespace

int Device::language() {
    const int overridden = g_override.load();
    return overridden == kNoOverride ? languageFromEnvironment() : overridden;
}

void Device::setLanguage(int language) {
    if (language < 0 || language >= kLanguageCount) {
        log(kLogError, "Device: language " + std::to_string(language) + " is outside 0.." +
                           std::to_string(kLanguageCount - 1) + ", ignored");
        return;
    }
    g_override.store(language);
}

void Device::clearLanguage() {
    g_override.store(kNoOverride);
}

}  // namespace engine
