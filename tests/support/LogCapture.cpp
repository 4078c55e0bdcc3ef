/*
 * Keeps one process-wide pointer to the live capture, through which the static log callback finds
 * the object to append to. Readers work on a copy of the lines made under the mutex.
 */
#include "LogCapture.h"

#include <atomic>
#include <stdexcept>

#include "libQorSDK/core/internal/QorLog.h"

namespace testing_support {

namespace {
std::atomic<LogCapture*> g_active{nullptr};
}

LogCapture::LogCapture() {
    LogCapture* expected = nullptr;
    // Only a null pointer is replaced, so a second capture throws before touching the redirect and
    // the first keeps receiving.
    if (!g_active.compare_exchange_strong(expected, this)) {
        throw std::logic_error("only one LogCapture may be active");
    }
    QorRedirectLog(&LogCapture::receive);
}

LogCapture::~LogCapture() {
    QorRedirectLog(nullptr);
    g_active.store(nullptr);
}

void LogCapture::receive(int level, const char* text) {
    if (LogCapture* capture = g_active.load()) {
        std::lock_guard lock(capture->m_mutex);
        capture->m_lines.push_back({level, text});
    }
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> result;
    for (const LogLine& line : lines()) {
        result.push_back(line.text);
    }
    return result;
}

bool LogCapture::contains(const std::string& fragment, int level) const {
    for (const LogLine& line : lines()) {
        // -1000 is the default argument and matches every level; an empty fragment is found in any
        // line.
        if ((level == -1000 || line.level == level) &&
            line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}  // namespace testing_support
