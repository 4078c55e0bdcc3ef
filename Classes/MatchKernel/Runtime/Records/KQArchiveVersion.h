#pragma once
// The version of one copy of a progress record: a vector clock with one save counter per
// device that saved the copy (device id = the settings' device unique id). The empty map is
// the zero version, written as null; otherwise one integer member per device.
//
//   local++;                          // before an upload
//   if (local >= server) keep local; else if (local < server) take server; else ask.
//   chosen.merge(other);              // after the player chose
//
// The versions are partially ordered: a < b when every counter of a is at most b's counter of
// the same device and a != b; two versions are incomparable when neither <= nor >= holds.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQArchiveVersion : public IJsonSerializable {
public:
    // A merge that leaves more entries shrinks the version to this device's entry.
    static constexpr std::size_t kMaxEntries = 110;

    // Where this device's id comes from (the runtime passes the settings' device unique id).
    static void SetDeviceIdSource(std::function<std::string()> source);

    Json::Value toJSON() const override;
    // Sets the entry of every member that holds an integer; entries not named stay.
    void Parse(const Json::Value& value) override;

    void clear() { m_mapVersions.clear(); }
    bool isZero() const { return m_mapVersions.empty(); }

    bool operator==(const KQArchiveVersion& other) const;
    bool operator<(const KQArchiveVersion& other) const;
    bool operator>(const KQArchiveVersion& other) const { return other < *this; }
    bool operator<=(const KQArchiveVersion& other) const;
    bool operator>=(const KQArchiveVersion& other) const;

    // Counts one save of this device (a missing entry starts at 0); answers this version.
    KQArchiveVersion& operator++(int);
    // The larger counter of each device of either version, then fixSize.
    void merge(const KQArchiveVersion& other);
    // Above kMaxEntries entries, keeps only this device's entry (0 when it had none).
    void fixSize();

private:
    static std::string ThisDeviceId();

    std::map<std::string, int32_t> m_mapVersions;
};
