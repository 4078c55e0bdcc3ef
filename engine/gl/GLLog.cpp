/*
 * Keeps GL calls in the order they are added and writes them out as text, one line per call.
 * shared() allocates the log when there is none, so a call after purgeShared() starts again with
 * an empty one.
 */
#include "GLLog.h"

#include <charconv>

namespace engine {

namespace {

// A plain pointer, never destroyed at exit: textures released in the static teardown (the
// director's scenes) still record their deletion.
GLLog* g_shared = nullptr;

// to_chars ignores the locale and writes no terminator, so the end of the digits is result.ptr.
void appendFloat(std::string& out, float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

GLLog& GLLog::shared() {
    if (!g_shared) {
        g_shared = new GLLog;
    }
    return *g_shared;
}

void GLLog::purgeShared() {
    delete g_shared;
    // Without the null, the next shared() would hand out the deleted log.
    g_shared = nullptr;
}

void GLLog::add(GLCall call) {
    m_calls.push_back(std::move(call));
}

void GLLog::clear() {
    m_calls.clear();
}

std::string GLLog::toText() const {
    std::string text;
    for (const GLCall& call : m_calls) {
        text += call.op;
        for (long long arg : call.args) {
            text += ' ' + std::to_string(arg);
        }
        if (!call.values.empty()) {
            text += " |";
            for (float value : call.values) {
                text += ' ';
                appendFloat(text, value);
            }
        }
        if (!call.text.empty()) {
            text += " \"" + call.text + '"';
        }
        text += '\n';
    }
    return text;
}

}  // namespace engine
