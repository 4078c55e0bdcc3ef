#include "GLLog.h"

#include <charconv>
#include <memory>

namespace engine {

namespace {

std::unique_ptr<GLLog> g_shared;

void appendFloat(std::string& out, float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

GLLog& GLLog::shared() {
    if (!g_shared) {
        g_shared = std::make_unique<GLLog>();
    }
    return *g_shared;
}

void GLLog::purgeShared() {
    g_shared.reset();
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
