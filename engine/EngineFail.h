#pragma once
// Misuse of the engine (releasing a dead object, a tick inside a tick, a pool closed out of
// order) is a programming error: one line "engine: <message>" on stderr, then abort.

#include <string>

namespace engine {

[[noreturn]] void fail(const std::string& message);

}  // namespace engine
