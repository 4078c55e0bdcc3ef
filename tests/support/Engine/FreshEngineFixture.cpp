/*
 * Resets the engine before the base SetUp stores its paths in the shared FileUtils, and counts
 * live objects only after the purge.
 */
#include "FreshEngineFixture.h"

#include "engine/EngineReset.h"
#include "engine/Object.h"

namespace testing_support {

void FreshEngineFixture::SetUp() {
    engine::resetForTests();
    EngineFixture::SetUp();
}

void FreshEngineFixture::TearDown() {
    engine::purgeSharedForTests();
    EXPECT_EQ(engine::liveObjectCount(), 0u) << "engine objects alive after the reset";
}

}  // namespace testing_support
