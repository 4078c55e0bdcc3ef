#pragma once
// Death-test helpers for the fatal-error sequence, which writes to stderr and aborts.
//
//   EXPECT_FATAL(reader.ReadInt(), "File read length must be equal: level.bin");
//
// The message is matched literally (regex characters escaped) against what the dying process
// wrote to stderr.

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Escapes the text so that a death test's regular expression matches it literally.
std::string LiteralPattern(const std::string& text);

}  // namespace testing_support

#define EXPECT_FATAL(statement, message) \
    EXPECT_DEATH(statement, ::testing_support::LiteralPattern(std::string("Error: ") + (message)))

#define ASSERT_FATAL(statement, message) \
    ASSERT_DEATH(statement, ::testing_support::LiteralPattern(std::string("Error: ") + (message)))

// A runtime-error exception that nothing catches, with its exact message.
#define EXPECT_RUNTIME_ERROR(statement, message)                           \
    do {                                                                   \
        try {                                                              \
            statement;                                                     \
            ADD_FAILURE() << "expected std::runtime_error: " << (message); \
        } catch (const std::runtime_error& error) {                        \
            EXPECT_EQ(std::string(error.what()), std::string(message));    \
        }                                                                  \
    } while (false)
