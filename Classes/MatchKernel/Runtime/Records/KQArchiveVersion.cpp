/*
 * Counts saves per device and compares two such maps to tell whether one copy already contains the
 * other's saves. Counting a save needs this device's id, and so does shrinking an oversized map,
 * so the id source must be set before either happens.
 */
#include "Classes/MatchKernel/Runtime/Records/KQArchiveVersion.h"

#include <algorithm>
#include <utility>

#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// A function-local static is built on first use, so the source can be set at any point of
// start-up.
std::function<std::string()>& DeviceIdSource() {
    static std::function<std::string()> source;
    return source;
}

}  // namespace

void KQArchiveVersion::SetDeviceIdSource(std::function<std::string()> source) {
    DeviceIdSource() = std::move(source);
}

std::string KQArchiveVersion::ThisDeviceId() {
    QOR_REQUIRE(DeviceIdSource() != nullptr, "No device id source for the archive version");
    return DeviceIdSource()();
}

// With no entries the value is never given a member and stays null.
Json::Value KQArchiveVersion::toJSON() const {
    Json::Value json;
    for (const auto& [device, counter] : m_mapVersions) {
        json[device] = counter;
    }
    return json;
}

// Server copies come from outside: a member that is no 32-bit integer is left out.
void KQArchiveVersion::Parse(const Json::Value& value) {
    // Null is how the zero version is written, so it passes without a log line. Parse does not
    // clear first: on a version already filled, entries are overwritten even by smaller counters.
    if (!value.isObject()) {
        if (!value.isNull()) {
            QorLog(2, "ArchiveVersion is not an object; kept as it was");
        }
        return;
    }
    for (const std::string& device : value.getMemberNames()) {
        const Json::Value& counter = value[device];
        if (counter.isInt()) {
            m_mapVersions[device] = counter.asInt();
        } else {
            QorLog(2, "ArchiveVersion entry %s is not an integer; left out", device.c_str());
        }
    }
}

bool KQArchiveVersion::operator==(const KQArchiveVersion& other) const {
    return m_mapVersions == other.m_mapVersions;
}

// {A:2} is below {A:2, B:1}, and the empty map is below any filled one. {A:3} and {B:1} are not
// ordered, as each lacks the other's device.
bool KQArchiveVersion::operator<(const KQArchiveVersion& other) const {
    const bool covered = std::ranges::all_of(m_mapVersions, [&other](const auto& entry) {
        const auto found = other.m_mapVersions.find(entry.first);
        return found != other.m_mapVersions.end() && found->second >= entry.second;
    });
    return covered && !(*this == other);
}

// Spelled out as less or equal, because negating the opposite comparison would also accept
// versions that are not ordered.
bool KQArchiveVersion::operator<=(const KQArchiveVersion& other) const {
    return *this < other || *this == other;
}

bool KQArchiveVersion::operator>=(const KQArchiveVersion& other) const {
    return *this > other || *this == other;
}

// Despite the postfix form, the caller gets this object after the increment, not a copy of the old
// value.
KQArchiveVersion& KQArchiveVersion::operator++(int) {
    ++m_mapVersions[ThisDeviceId()];
    return *this;
}

void KQArchiveVersion::merge(const KQArchiveVersion& other) {
    for (const auto& [device, counter] : other.m_mapVersions) {
        // Either a new entry with the other's counter or the existing one, so {A:3, B:1} merged
        // with {A:2, C:4} gives {A:3, B:1, C:4}.
        int32_t& mine = m_mapVersions.try_emplace(device, counter).first->second;
        mine = std::max(mine, counter);
    }
    fixSize();
}

void KQArchiveVersion::fixSize() {
    if (m_mapVersions.size() <= kMaxEntries) {
        return;
    }
    const std::string device = ThisDeviceId();
    const auto found = m_mapVersions.find(device);
    const int32_t counter = found == m_mapVersions.end() ? 0 : found->second;
    // The other devices' counters are lost here, so the shrunk version may no longer cover copies
    // it covered before.
    m_mapVersions = {{device, counter}};
}
