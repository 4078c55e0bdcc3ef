#pragma once
// Every GL call the engine makes, in order, as a GLCall; headless it is all that GL does.
//
//   GLLog::shared().calls();   // {{"useProgram", {3}}, {"uniform4f", {3, 1}, {1, 0, 0, 1}}, ...}
//   GLLog::shared().toText();  // "useProgram 3\nuniform4f 3 1 | 1 0 0 1\n..." (stable)
//
// The ops and their arguments are those of engine/gl/GL.h. The log grows until it is
// cleared: whoever drives the frames clears it at a frame's start. Render thread only.

#include <string>
#include <vector>

namespace engine {

struct GLCall {
    std::string op{};
    std::vector<long long> args{};  // names, enumerants, locations, counts: as the call has them
    std::vector<float> values{};    // uniform values, vertex data (copied)
    std::string text{};             // an attribute name, a shader stage

    bool operator==(const GLCall&) const = default;
};

class GLLog {
public:
    // The process-wide log, created on first use; dropped by engine::resetForTests().
    static GLLog& shared();
    static void purgeShared();

    void add(GLCall call);
    const std::vector<GLCall>& calls() const { return m_calls; }
    void clear();

    // One line per call: the op, its args, " | " and its values when it has any, then
    // " \"text\"" when it has one. Floats in their shortest exact form.
    std::string toText() const;

private:
    std::vector<GLCall> m_calls;
};

}  // namespace engine
