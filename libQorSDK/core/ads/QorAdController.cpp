#include "QorAdController.h"

#include <algorithm>
#include <memory>
#include <random>
#include <utility>

#include "libQorSDK/core/internal/QorLog.h"

namespace {

QorAdController::RandomSource DeviceRandomSource() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine](std::int64_t bound) {
        return std::uniform_int_distribution<std::int64_t>(0, bound - 1)(*engine);
    };
}

}  // namespace

QorAdController::QorAdController() : m_kRandom(DeviceRandomSource()) {}

bool QorAdController::AddAdChannel(const QorAdChannel& channel) {
    if (channel.name.empty() || channel.weight < 0) {
        QorLog(2, "%s, Refused ad channel '%s' of weight %d", "AddAdChannel", channel.name.c_str(),
               channel.weight);
        return false;
    }
    const bool taken = std::any_of(m_kChannels.begin(), m_kChannels.end(),
                                   [&](const QorAdChannel& c) { return c.name == channel.name; });
    if (taken) {
        QorLog(2, "%s, Ad channel %s is already registered", "AddAdChannel", channel.name.c_str());
        return false;
    }
    m_kChannels.push_back(channel);
    RecomputeTotalWeight();
    return true;
}

void QorAdController::ClearAdChannels() {
    m_kChannels.clear();
    RecomputeTotalWeight();
}

const char* QorAdController::RandomSelectAdChannel() const {
    if (m_iTotalWeight <= 0) {
        return nullptr;
    }
    std::int64_t draw = m_kRandom(m_iTotalWeight);
    if (draw < 0 || draw >= m_iTotalWeight) {
        QorLog(2, "%s, random source gave %lld outside [0, %lld)", "RandomSelectAdChannel",
               static_cast<long long>(draw), static_cast<long long>(m_iTotalWeight));
        return nullptr;
    }
    for (const QorAdChannel& channel : m_kChannels) {
        if (draw < channel.weight) {
            QorLog("%s,  random pick ad channel %s", "RandomSelectAdChannel", channel.name.c_str());
            return channel.name.c_str();
        }
        draw -= channel.weight;
    }
    return nullptr;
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
    m_kRandom = source ? std::move(source) : DeviceRandomSource();
}

void QorAdController::RecomputeTotalWeight() {
    m_iTotalWeight = 0;
    for (const QorAdChannel& channel : m_kChannels) {
        m_iTotalWeight += channel.weight;
    }
}
