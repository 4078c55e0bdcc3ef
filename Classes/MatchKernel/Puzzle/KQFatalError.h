#pragma once
// The puzzle core's throwing fatal form: writes "FATAL at <file>:<line>: <message>" to
// stderr and throws std::runtime_error carrying the message.
//
//   KQ_THROW_FATAL("Map size must be valid");

#include <string>

[[noreturn]] void KQThrowFatal(const char* file, int line, const std::string& message);

#define KQ_THROW_FATAL(message) KQThrowFatal(__FILE__, __LINE__, (message))
