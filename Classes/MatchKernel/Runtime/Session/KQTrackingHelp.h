#pragma once
// Values shaped for analytics events: texts cut to the length the analytics service takes,
// the tier of a crystal pack and counts turned into range labels.
//
//   KQTrackingHelp::getFriendNumArea(7);         // "5-10"
//   KQTrackingHelp::getCrystalStoreTableTier(50);  // 2

#include <cstdint>
#include <span>
#include <string>

class KQTrackingHelp {
public:
    // Texts of 32 characters or more keep their last 31.
    static std::string getLenMax32String(const std::string& text);
    // 1 to 6 for the packs of 10, 50, 100, 300, 500 and 1000 crystals; -1 for any other size.
    static int32_t getCrystalStoreTableTier(int32_t crystals);
    // The label of the first threshold at or above n: "0" for the first threshold, "5-10"
    // with the one before it, "500+" above the last. The thresholds rise and are not empty.
    static std::string getNumArea(std::span<const int32_t> thresholds, int32_t n);
    static std::string getFriendNumArea(int32_t n);
    static std::string getCrystalNumArea(int32_t n);
};
