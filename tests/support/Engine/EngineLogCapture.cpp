/*
 * Installs a sink that copies engine log lines into a list guarded by a mutex, since lines may
 * come from other threads than the reader's.
 */
#include "EngineLogCapture.h"

#include <string>

#include "engine/EngineLog.h"

namespace testing_support {

EngineLogCapture::EngineLogCapture() {
    engine::setLogSink([this](int level, const std::string& text) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back({level, text});
    });
}

// The sink holds this, so it goes before the mutex and the lines are destroyed.
EngineLogCapture::~EngineLogCapture() {
    engine::setLogSink(nullptr);
}

std::vector<LogLine> EngineLogCapture::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

void EngineLogCapture::clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

std::vector<LogLine> EngineLogCapture::linesAt(int level) const {
    std::vector<LogLine> result;
    // Works on the copy from lines(), which takes the lock itself; holding m_mutex here as well
    // would deadlock.
    for (const LogLine& line : lines()) {
        if (line.level == level) {
            result.push_back(line);
        }
    }
    return result;
}

}  // namespace testing_support
