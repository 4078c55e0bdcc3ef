/*
 * Keeps the ad channels in order of registration and picks one at random in proportion to its
 * weight. The pick draws a number below the total weight and walks the list, so whatever changes
 * the list or a weight must recompute the total. The last pick is stored as an index, which stays
 * right when the vector grows and moves its elements. Channel pointers and names handed out point
 * into that vector, so a registration or a clear can invalidate them. There is no locking.
 */
#include "QorAdController.h"

#include <algorithm>
#include <memory>
#include <random>
#include <utility>

#include "libQorSDK/core/internal/QorLog.h"

namespace {

QorAdController::RandomSource DeviceRandomSource() {
    // The generator sits behind a shared_ptr so that copies of the std::function advance one
    // sequence instead of each repeating it. The distribution includes both ends, hence bound - 1;
    // a bound of 0 would be an invalid range, which is why the pick returns before drawing when
    // the total is 0.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine](std::int64_t bound) {
        return std::uniform_int_distribution<std::int64_t>(0, bound - 1)(*engine);
    };
}

}  // namespace

QorAdController::QorAdController() : m_kRandom(DeviceRandomSource()) {}

bool QorAdController::RegisterAdChannel(const char* name, int weight, bool crossPromote) {
    if (name == nullptr || name[0] == '\0') {
        QorLog(2, "%s, ad channel name is not valid!", "RegisterAdChannel");
        return false;
    }
    // Names stay unique, so a look-up by name has one possible match.
    if (FindAdChannel(name) != nullptr) {
        QorLog(2, "%s, duplicate channel %s", "RegisterAdChannel", name);
        return false;
    }
    // A negative share would break the proportional pick for every channel.
    if (weight < 0) {
        QorLog(2, "%s, Refused negative weight %d for ad channel %s", "RegisterAdChannel", weight,
               name);
        return false;
    }
    m_kChannels.push_back({name, weight, crossPromote});
    RecomputeTotalWeight();
    QorLog(0, "register ad channel %s with weight: %d successfully", name, weight);
    return true;
}

void QorAdController::ClearAdChannels() {
    m_kChannels.clear();
    // Must be reset together with the list, or GetCurrentAdChannel would index into an empty
    // vector.
    m_iCurrentChannel = -1;
    RecomputeTotalWeight();
}

const QorAdChannel* QorAdController::FindAdChannel(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    auto found = std::find_if(m_kChannels.begin(), m_kChannels.end(),
                              [name](const QorAdChannel& c) { return c.name == name; });
    return found == m_kChannels.end() ? nullptr : &*found;
}

const QorAdChannel* QorAdController::RandomPickAdChannel() {
    // Reset before the checks, so that a pick that fails leaves no current channel from an earlier
    // one.
    m_iCurrentChannel = -1;
    // A total of 0 covers both an empty list and channels that all have weight 0.
    if (m_iTotalWeight <= 0) {
        return nullptr;
    }
    const std::int64_t draw = m_kRandom(m_iTotalWeight);
    // The source can be replaced, so its answer is checked: a negative draw would otherwise pick
    // the first channel even at weight 0.
    if (draw < 0 || draw >= m_iTotalWeight) {
        QorLog(2, "%s, random source gave %lld outside [0, %lld)", "RandomPickAdChannel",
               static_cast<long long>(draw), static_cast<long long>(m_iTotalWeight));
        return nullptr;
    }
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < m_kChannels.size(); ++i) {
        sum += m_kChannels[i].weight;
        // With weights 3, 0 and 1 the total is 4 and the running sums are 3, 3 and 4: draws 0 to 2
        // pick the first channel and 3 picks the third. The strict comparison keeps a channel of
        // weight 0 from being picked.
        if (draw < sum) {
            m_iCurrentChannel = static_cast<std::ptrdiff_t>(i);
            return &m_kChannels[i];
        }
    }
    return nullptr;
}

const char* QorAdController::RandomSelectAdChannel() {
    const QorAdChannel* channel = RandomPickAdChannel();
    if (channel == nullptr) {
        return nullptr;
    }
    QorLog("%s,  random pick ad channel %s", "RandomSelectAdChannel", channel->name.c_str());
    return channel->name.c_str();
}

const char* QorAdController::GetCurrentAdChannel() const {
    return m_iCurrentChannel < 0
               ? nullptr
               : m_kChannels[static_cast<std::size_t>(m_iCurrentChannel)].name.c_str();
}

const char* QorAdController::GetAdChannelWithCrossPromoteSupported() const {
    for (const QorAdChannel& channel : m_kChannels) {
        if (channel.crossPromoteSupported) {
            return channel.name.c_str();
        }
    }
    return nullptr;
}

bool QorAdController::SetAdChannelWeight(const char* channel, int weight) {
    const char* name = channel ? channel : "(null)";
    QorLog("Set adchannel %s with weight %d", name, weight);
    // The lambda tests channel first, so null matches nothing and takes the same path as an
    // unknown name.
    auto found = std::find_if(m_kChannels.begin(), m_kChannels.end(),
                              [&](const QorAdChannel& c) { return channel && c.name == channel; });
    if (found == m_kChannels.end()) {
        QorLog(2, "%s, Failed to find ad channel with name: %s", "SetAdChannelWeight", name);
        return false;
    }
    // A negative share would break the proportional pick for every channel.
    if (weight < 0) {
        QorLog(2, "%s, Refused negative weight %d for ad channel %s", "SetAdChannelWeight", weight,
               name);
        return false;
    }
    found->weight = weight;
    RecomputeTotalWeight();
    return true;
}

void QorAdController::SetRandomSource(RandomSource source) {
    // Calling an empty std::function throws, so an empty source brings back the random default.
    m_kRandom = source ? std::move(source) : DeviceRandomSource();
}

void QorAdController::RecomputeTotalWeight() {
    // Summed afresh in 64 bits: two weights of INT_MAX make 4294967294, more than an int holds.
    m_iTotalWeight = 0;
    for (const QorAdChannel& channel : m_kChannels) {
        m_iTotalWeight += channel.weight;
    }
}
