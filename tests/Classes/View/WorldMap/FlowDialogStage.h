#pragma once
// A stage for the dialogs around a level on the game runtime proper with the game's own
// economy (StoreStage): a fixed clock, a player moved on to a level, a level started, and
// the out-of-moves price set by the pricing scripts.
//
//   reachLevel(12);
//   startLevel(9);
//   auto* offer = pushAs<KQOutOfMoveLayer>("OutOfMoveLayer.ccbi");

#include <cstdint>
#include <memory>
#include <string>

#include "StoreStage.h"
#include "support/FakeClock.h"
#include "support/Runtime/MemoryStore.h"

namespace view_testing {

class FlowDialogStage : public StoreStage {
protected:
    void TearDown() override;

    // The player's current level becomes the level.
    void reachLevel(int32_t levelId);
    // The level starts in the runtime (no board on screen); false when it does not.
    bool startLevel(int32_t levelId);
    // Play-on prices become the table's price times the multiplier.
    void priceMovesAt(const std::string& multiplier);
    // The text of the member label of the top dialog's node helper.
    static std::string text(KQCCBDialog& dialog, const std::string& member);
    static bool shown(KQCCBDialog& dialog, const std::string& member);

    testing_support::FakeClock m_kClock{1700000000};

private:
    std::unique_ptr<testing_support::MemoryStore> m_pPriceStore;
    testing_support::MemoryStore m_kOldPriceStore;
};

}  // namespace view_testing
