#pragma once
// Captures every engine log line through engine::setLogSink while it lives; the engine
// writes to stderr again afterwards. One capture at a time.

#include <mutex>
#include <vector>

#include "support/LogCapture.h"

namespace testing_support {

class EngineLogCapture {
public:
    EngineLogCapture();
    ~EngineLogCapture();
    EngineLogCapture(const EngineLogCapture&) = delete;
    EngineLogCapture& operator=(const EngineLogCapture&) = delete;

    std::vector<LogLine> lines() const;
    // The lines of one level, in order.
    std::vector<LogLine> linesAt(int level) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
};

}  // namespace testing_support
