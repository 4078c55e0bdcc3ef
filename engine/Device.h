#pragma once
// The device as the game asks about it: its current language, as the engine's language
// number (0 english, 1 chinese, 2 french, 3 italian, 4 german, 5 spanish, 6 dutch,
// 7 russian, 8 korean, 9 japanese, 10 hungarian, 11 portuguese, 12 arabic).
//
// On a desktop the language comes from the first two letters of LANG ("fr_FR.UTF-8" is 2);
// an unset or unknown LANG is english. setLanguage overrides it until clearLanguage.
// Safe to call from any thread.

namespace engine {

class Device {
public:
    static int language();
    static void setLanguage(int language);
    static void clearLanguage();
};

}  // namespace engine
