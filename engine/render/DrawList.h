#pragma once
// The draw records of one frame, in draw order. toText() is one line per record with
// numbers at three decimals, stable across runs and builds, for golden tests; node ids,
// which depend on what the process made before, are left out of it.

#include <string>
#include <vector>

#include "engine/render/DrawRecord.h"

namespace engine {

class DrawList {
public:
    void add(DrawRecord record) { m_records.push_back(std::move(record)); }
    void clear() { m_records.clear(); }
    const std::vector<DrawRecord>& records() const { return m_records; }
    std::size_t size() const { return m_records.size(); }

    std::string toText() const;

private:
    std::vector<DrawRecord> m_records;
};

}  // namespace engine
