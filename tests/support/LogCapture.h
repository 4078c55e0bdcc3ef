#pragma once
// Captures every QorLog line through the log redirect while it lives.
// One capture at a time; lines from any thread are kept in arrival order.

#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

struct LogLine {
    int level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;
    // True when some captured line contains the fragment (at the level, when given).
    bool contains(const std::string& fragment, int level = -1000) const;
    void clear();

private:
    static void receive(int level, const char* text);

    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
};

}  // namespace testing_support
