/*
 * Turns raw texts and counts into the short values that analytics events carry. The friend and
 * crystal labels share getNumArea and differ only in their threshold table.
 */
#include "KQTrackingHelp.h"

#include <algorithm>
#include <array>

#include "Classes/Base/KQStringFormat.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr size_t kMaxTextLength = 31;
constexpr std::array<int32_t, 6> kCrystalPackSizes = {10, 50, 100, 300, 500, 1000};
// Both threshold tables must stay in rising order, because getNumArea runs a binary search over
// them.
constexpr std::array<int32_t, 17> kFriendThresholds = {0,  5,  10,  20,  30,  40,  50,  60, 70,
                                                       80, 90, 100, 120, 150, 200, 300, 500};
constexpr std::array<int32_t, 11> kCrystalThresholds = {0,   10,   30,   50,   100,  200,
                                                        500, 1000, 2000, 5000, 10000};

}  // namespace

std::string KQTrackingHelp::getLenMax32String(const std::string& text) {
    if (text.size() <= kMaxTextLength) {
        return text;
    }
    // The end of the text is kept: of 40 bytes, the first 9 are dropped.
    return text.substr(text.size() - kMaxTextLength);
}

int32_t KQTrackingHelp::getCrystalStoreTableTier(int32_t crystals) {
    const auto* size = std::find(kCrystalPackSizes.begin(), kCrystalPackSizes.end(), crystals);
    if (size == kCrystalPackSizes.end()) {
        return -1;
    }
    // The position in the table plus one: 100 is at index 2 and gives tier 3.
    return static_cast<int32_t>(size - kCrystalPackSizes.begin()) + 1;
}

std::string KQTrackingHelp::getNumArea(std::span<const int32_t> thresholds, int32_t n) {
    QOR_REQUIRE(!thresholds.empty(), "getNumArea needs thresholds");
    // Finds the first threshold not below n, so a range includes its upper end. With the friend
    // table, 10 gives "5-10", 11 gives "10-20" and 501 gives "500+".
    const auto bound = std::lower_bound(thresholds.begin(), thresholds.end(), n);
    if (bound == thresholds.end()) {
        return FormatStr("%d+", thresholds.back());
    }
    // There is no earlier threshold to pair with here, so 0 and negative counts both give "0".
    if (bound == thresholds.begin()) {
        return FormatStr("%d", *bound);
    }
    return FormatStr("%d-%d", *(bound - 1), *bound);
}

std::string KQTrackingHelp::getFriendNumArea(int32_t n) {
    return getNumArea(kFriendThresholds, n);
}

std::string KQTrackingHelp::getCrystalNumArea(int32_t n) {
    return getNumArea(kCrystalThresholds, n);
}
