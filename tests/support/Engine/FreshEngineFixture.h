#pragma once
// EngineFixture for the engine's own suites: the engine reset before each test, and after it
// every shared instance dropped and no engine object left alive.

#include "support/Engine/EngineFixture.h"

namespace testing_support {

class FreshEngineFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testing_support
