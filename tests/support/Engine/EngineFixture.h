#pragma once
// A fresh engine over a temporary asset tree and writable folder, for suites that go
// through the engine's file utilities.

#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Writes a file into the asset tree (relative to its root) and returns its full path.
    std::string asset(const std::string& name, const std::string& bytes) const;
    // The full path of a name in the writable folder.
    std::string writable(const std::string& name) const;

    TempDir m_dir;
};

}  // namespace testing_support
