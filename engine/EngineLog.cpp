#include "EngineLog.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {

namespace {

std::mutex g_sinkMutex;
// Shared so that a line being written keeps its sink alive while another thread replaces it.
std::shared_ptr<const LogSink> g_sink;

const char* levelName(int level) {
    switch (level) {
        case kLogInfo:
            return "info";
        case kLogWarning:
            return "warning";
        case kLogError:
            return "error";
        default:
            return nullptr;
    }
}

}  // namespace

void setLogSink(LogSink sink) {
    std::shared_ptr<const LogSink> next;
    if (sink) {
        next = std::make_shared<const LogSink>(std::move(sink));
    }
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(next);
}

void log(int level, const std::string& text) {
    std::shared_ptr<const LogSink> sink;
    {
        std::lock_guard lock(g_sinkMutex);
        sink = g_sink;
    }
    // Called outside the lock: a sink may log or replace itself.
    if (sink) {
        (*sink)(level, text);
        return;
    }
    if (const char* name = levelName(level)) {
        std::fprintf(stderr, "engine %s: %s\n", name, text.c_str());
    } else {
        std::fprintf(stderr, "engine level %d: %s\n", level, text.c_str());
    }
}

}  // namespace engine
