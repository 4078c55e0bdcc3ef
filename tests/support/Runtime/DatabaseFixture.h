#pragma once
// A fresh engine whose writable folder is a temporary directory, with the local database
// "data.db" opened there (keyed with the desktop's per-installation device id) and closed
// after the test.

#include <string>

#include "support/Engine/EngineFixture.h"

namespace testing_support {

class DatabaseFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The path of "data.db".
    std::string databasePath() const;
};

}  // namespace testing_support
