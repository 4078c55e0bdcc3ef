/*
 * Takes both object counts straight after a reset, so that what the shared instances held is in
 * neither of them.
 */
#include "SharedStateListener.h"

#include "engine/Object.h"
#include "support/SharedStateReset.h"

namespace testing_support {

void SharedStateListener::OnTestStart(const ::testing::TestInfo&) {
    ResetSharedState();
    m_liveAtStart = engine::liveObjectCount();
}

void SharedStateListener::OnTestEnd(const ::testing::TestInfo&) {
    ResetSharedState();
    const std::size_t alive = engine::liveObjectCount();
    // A lower count passes, as a test may free older objects; comparing first also keeps the
    // unsigned subtraction from wrapping.
    if (alive > m_liveAtStart) {
        ADD_FAILURE() << "test leaked " << alive - m_liveAtStart << " live engine objects";
    }
}

}  // namespace testing_support
