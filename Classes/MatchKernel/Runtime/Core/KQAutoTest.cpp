/*
 * Decides what an unattended run may do and drives it in timed steps. StartLevel has to zero the
 * counters at each level start, since purchases count up against fixed limits and
 * CanPassCurrentLevel reads the same counters. A counter passes its limit only through a refused
 * purchase, and that refusal is what lets the run leave the level.
 */
#include "KQAutoTest.h"

#include "libQorSDK/core/internal/GameOptions.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The purchases allowed per level: five-move purchases of modes 0 and 1, climber purchases of
// modes 0 and 2.
constexpr int32_t kFiveMovePurchases = 1;
constexpr int32_t kClimberPurchasesWorldMap = 1;
constexpr int32_t kClimberPurchasesClimbers = 5;

}  // namespace

int32_t KQAutoTest::ModeOfGameOptions(const GameOptions* options) {
    const int32_t type = options ? options->GetAutoTestType() : kModeOff;
    return type >= kModeWorldMap && type <= kModeClimbers ? type : kModeOff;
}

KQAutoTest::KQAutoTest(int32_t mode, Host* host) : m_iMode(mode), m_pHost(host) {}

void KQAutoTest::StartLevel() {
    m_i5MovePurchases = 0;
    m_iClimberPurchases = 0;
}

bool KQAutoTest::CanLoginGuest() const {
    return m_iMode == kModeWorldMap;
}

bool KQAutoTest::CanStartLevel() const {
    // The event map view accepts only mode 1; any other view, or no host, accepts only mode 0.
    if (m_pHost && m_pHost->GetViewState() == kViewStateEventMap) {
        return m_iMode == kModeEventMap;
    }
    return m_iMode == kModeWorldMap;
}

bool KQAutoTest::CanPassCurrentLevel() const {
    switch (m_iMode) {
        case kModeWorldMap:
            // Strictly greater, because the count includes the refused try: the first five-move
            // purchase makes it 1 and is granted, the second makes it 2 and is refused, and 2 > 1
            // lets the level be passed.
            return m_i5MovePurchases > kFiveMovePurchases ||
                   m_iClimberPurchases > kClimberPurchasesWorldMap;
        case kModeEventMap:
            return m_i5MovePurchases > kFiveMovePurchases;
        case kModeClimbers:
            return m_iClimberPurchases > kClimberPurchasesClimbers;
        default:
            return false;
    }
}

bool KQAutoTest::TryPurchase5Move() {
    if (m_iMode == kModeClimbers) {
        return false;
    }
    if (++m_i5MovePurchases <= kFiveMovePurchases) {
        return true;
    }
    QorLog(2, "auto test failed (out of move) at %s", LevelShowId().c_str());
    return false;
}

bool KQAutoTest::TryPurchaseEraseClimbers() {
    const int32_t allowed = m_iMode == kModeWorldMap   ? kClimberPurchasesWorldMap
                            : m_iMode == kModeClimbers ? kClimberPurchasesClimbers
                                                       : 0;
    // Leaves before counting, so modes without climber purchases log no refusal.
    if (allowed == 0) {
        return false;
    }
    if (++m_iClimberPurchases <= allowed) {
        return true;
    }
    QorLog(2, "auto test failed (climber out) at %s", LevelShowId().c_str());
    return false;
}

void KQAutoTest::Update(float seconds) {
    m_fTimer += seconds;
    if (m_fTimer < kStepSeconds) {
        return;
    }
    // Set to 0 rather than reduced by the step, so a frame of 2 seconds yields one step, not four.
    m_fTimer = 0;
    // The dialog's step runs inside this condition, ahead of the playing check, so a shown dialog
    // is answered even during a level and the maps wait for a later step.
    if (m_pHost == nullptr || m_pHost->StepTopDialog() || m_pHost->IsLevelPlaying()) {
        return;
    }
    if (m_iMode == kModeEventMap && m_pHost->GetViewState() == kViewStateEventMap) {
        m_pHost->StepEventMap();
    } else if (m_iMode == kModeWorldMap && m_pHost->IsWorldMapShown()) {
        m_pHost->StepWorldMap();
    }
}

std::string KQAutoTest::LevelShowId() const {
    return m_pHost ? m_pHost->GetLevelShowId() : std::string();
}
