#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "support/Engine/FreshEngineFixture.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public testing_support::FreshEngineFixture {};

TEST_F(ParticleSystemTest, StopsAndRestartsAndCopiesOnlyTheEmitter) {
    ParticleSystem* system = ParticleSystem::create();
    EXPECT_FLOAT_EQ(system->duration(), ParticleSystem::kDurationInfinity);
    EXPECT_TRUE(system->isActive());
    system->setDuration(0.5f);
    system->setRemoveWhenDone(true);
    system->stop();
    EXPECT_FALSE(system->isActive());

    ParticleSystem* copy = ParticleSystem::createCopyOf(*system);
    EXPECT_FLOAT_EQ(copy->duration(), 0.5f);
    EXPECT_TRUE(copy->isActive());
    EXPECT_FALSE(copy->removesWhenDone());

    system->reset();
    EXPECT_TRUE(system->isActive());
}

}  // namespace
