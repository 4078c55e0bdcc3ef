#pragma once
// What the engine knows of the device; for now its language.
//
// Language numbers: 0 english, 1 chinese, 2 french, 3 italian, 4 german, 5 spanish, 6 dutch,
// 7 russian, 8 korean, 9 japanese, 10 hungarian, 11 portuguese, 12 arabic.
//
// Without an override the language comes from LANG, read at each call: its code before any
// "_", ".", "@" or "-" ("de_DE.UTF-8" is german); en zh fr it de es nl ru ko ja hu pt ar give
// 0 to 12, anything else or no LANG gives 0 (english).

namespace engine {

class Device {
public:
    static constexpr int kLanguageCount = 13;

    // 0 to 12: the override when one is set, else from LANG.
    static int language();
    // Overrides LANG until clearLanguage (or engine::resetForTests()). A number outside 0..12
    // is logged and leaves the language as it was.
    static void setLanguage(int language);
    static void clearLanguage();
};

}  // namespace engine
