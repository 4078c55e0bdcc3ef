/*
 * Converts between channel names and QOR_AD_CHANNEL numbers through one array in which a name's
 * index is its number.
 */
#include "QorAdChannelId.h"

#include <cstring>
#include <iterator>

namespace {

// The order must follow the enum: "channel_chartboost" at index 1 is QOR_AD_CHANNEL_CHARTBOOST. A
// name added here needs its own enumerator, with QOR_AD_CHANNEL_INVALID kept outside the array's
// indices.
constexpr const char* kChannelNames[] = {"channel_admob", "channel_chartboost"};

}  // namespace

QOR_AD_CHANNEL QorGetAdChannelIDByChannelName(const char* name) {
    if (name == nullptr) {
        return QOR_AD_CHANNEL_INVALID;
    }
    for (int id = 0; id < static_cast<int>(std::size(kChannelNames)); ++id) {
        if (std::strcmp(name, kChannelNames[id]) == 0) {
            return static_cast<QOR_AD_CHANNEL>(id);
        }
    }
    return QOR_AD_CHANNEL_INVALID;
}

const char* QorGetAdChannelNameByChannelID(int id) {
    // QOR_AD_CHANNEL_INVALID is 2, the array's size, so it gives null here too.
    if (id < 0 || id >= static_cast<int>(std::size(kChannelNames))) {
        return nullptr;
    }
    return kChannelNames[id];
}
