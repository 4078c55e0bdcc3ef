#pragma once
// Checks of required conditions and the fatal-error sequence.
//
// A failing check writes, in order, to stderr (never into a program's own output on
// stdout): "<file>:<line>" (also logged at level 0), one "Assertion failed: <name>:<value>"
// line per named value and "Error: <message>"; then it logs the message at level 2 and
// aborts:
//
//   QOR_CONTEXT().print_current_val(length, "length");
//   AbortWithError("Failed to read from file");
//
// QOR_REQUIRE(condition, message) is the common form without named values.

#include <iostream>
#include <memory>
#include <string>
#include <type_traits>

class Assert {
public:
    Assert& print_context(const char* file, int line);

    template <typename T>
    Assert& print_current_val(const T& value, const char* name) {
        if constexpr (std::is_enum_v<T>) {
            std::cerr << "Assertion failed: " << name << ":"
                      << static_cast<std::underlying_type_t<T>>(value) << std::endl;
        } else {
            std::cerr << "Assertion failed: " << name << ":" << value << std::endl;
        }
        return *this;
    }

    template <typename T>
    Assert& print_current_val(const std::shared_ptr<T>& value, const char* name) {
        return print_current_val(static_cast<const void*>(value.get()), name);
    }
};

// Writes "Error: " and the message to stderr, logs it at level 2 and aborts.
[[noreturn]] void AbortWithError(const char* message);
[[noreturn]] inline void AbortWithError(const std::string& message) {
    AbortWithError(message.c_str());
}

// The non-fatal form: writes "Warning: " and the message to stderr, logs it at level 1, goes on.
void WarnWithMessage(const char* message);

#define QOR_CONTEXT() Assert().print_context(__FILE__, __LINE__)

#define QOR_FATAL(message)       \
    do {                         \
        QOR_CONTEXT();           \
        AbortWithError(message); \
    } while (false)

#define QOR_REQUIRE(condition, message) \
    do {                                \
        if (!(condition)) {             \
            QOR_FATAL(message);         \
        }                               \
    } while (false)
