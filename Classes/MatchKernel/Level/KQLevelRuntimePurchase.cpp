// The purchases that continue a lost level: five more moves (or seconds) and the rescue of
// climbers, with their prices.

#include "KQLevelRuntime.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"
#include "Classes/Network/KQServerLog.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Null if the runtime, its table or the row is absent, with one log line for all three. Callers
// turn null into a price of 0 or a refused purchase.
const MERCHANDISE_TABLE_ENTRY* MerchandiseRow(const char* name) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQMerchandiseTable> table =
        runtime ? runtime->GetMerchandiseTable() : nullptr;
    const MERCHANDISE_TABLE_ENTRY* row = table ? table->GetMerchandiseEntryByName(name) : nullptr;
    if (!row) {
        QorLog(2, "No merchandise of name %s exist", name);
    }
    return row;
}

}  // namespace

int32_t KQLevelRuntime::GetAdjustedPlus5MovesPrice(int32_t basePrice) {
    // Without the runtime's pricing scripts (the level tools) the base price holds.
    const std::shared_ptr<KQPebbleLuaHelper> pricing = KQPebbleLuaHelper::GetInstance();
    // The scripts are asked about the purchase to come, so the first one passes 1. AddPlayOnTimes
    // raises the count afterwards, hence the price has to be read before a purchase is booked.
    const int32_t price =
        pricing ? pricing->GetPlus5MovesPrice(basePrice, m_nPlayOnTimes + 1) : basePrice;
    QorLog("price adapter change price from %d to %d (+5 moves)", basePrice, price);
    return price;
}

// A missing row gives 0, which does not make the purchase free: PurchasePlayOn looks the row up
// again and refuses.
int32_t KQLevelRuntime::GetOutOfMovePrice() {
    const MERCHANDISE_TABLE_ENTRY* row = MerchandiseRow(OutOfMoveMerchandiseName());
    return row ? GetAdjustedPlus5MovesPrice(row->GetPrice()) : 0;
}

int32_t KQLevelRuntime::GetClimberOutPrice() {
    const MERCHANDISE_TABLE_ENTRY* row = MerchandiseRow("save_balloon");
    return row ? GetAdjustedSaveClimberPrice(row->GetPrice()) : 0;
}

// A rescue is priced by the same scripts and the same play-on count as extra moves, so either kind
// of purchase raises the count used for the other.
int32_t KQLevelRuntime::GetAdjustedSaveClimberPrice(int32_t price) {
    return GetAdjustedPlus5MovesPrice(price);
}

int32_t KQLevelRuntime::GetMerchandisePrice(const char* name) {
    const MERCHANDISE_TABLE_ENTRY* row = MerchandiseRow(name);
    return row ? row->GetPrice() : 0;
}

bool KQLevelRuntime::PurchaseExtraMove() {
    // The merchandise executed is the one priced: seconds in time mode, moves otherwise.
    return PurchasePlayOn({GetOutOfMovePrice(), OutOfMoveMerchandiseName(),
                           "Not enough crystal for this out of move purchasing", "extra_5moves",
                           false});
}

bool KQLevelRuntime::PurchaseSaveClimber() {
    return PurchasePlayOn({GetClimberOutPrice(), "save_balloon",
                           "Not enough crystal for this save climber purchasing",
                           "extra_save_climber", true});
}

// Each purchase counts twice, once in the total and once in its own kind. From zero, two move
// purchases and one rescue give a total of 3, split into 2 and 1.
void KQLevelRuntime::AddPlayOnTimes(bool climber) {
    ++m_nPlayOnTimes;
    ++(climber ? m_nSaveClimberTimes : m_nBuyFiveMoveTimes);
}

void KQLevelRuntime::EraseClimbersInDanger() {
    if (!m_pCellMapController) {
        QorLog(2, "%s, the level has no board controller", "EraseClimbersInDanger");
        return;
    }
    // The rescue takes a step number of its own, set before the board erases anything. The
    // resulting step then goes out with the event, for listeners to handle.
    SetCurStep(GetCurStep() + 1);
    const std::shared_ptr<KQCellMapStablizeStep> step =
        m_pCellMapController->EraseClimbersInDanger();
    QorEventManager::GetInstance()->DispatchEvent(KQBuyEraseClimbersEvent(step));
}

void KQLevelRuntime::OnPurchaseItem(KQITEM_TYPES /*type*/) {
    m_bIsPurchaseInThisLevel = true;
}

// A fixed number: purchases do not lower it.
int32_t KQLevelRuntime::GetLeftPlayOnTimes() const {
    return 100;
}

const char* KQLevelRuntime::OutOfMoveMerchandiseName() const {
    return GetGameMode() == KQLEVEL_MODE_TIME ? "15s" : "five_moves";
}

// Every check that can refuse comes before the payment, and the counters change only after it
// succeeded. A false result therefore leaves the surcharge untaken and the play-on count, and with
// it the next price, unchanged.
bool KQLevelRuntime::PurchasePlayOn(const PlayOnPurchase& purchase) {
    const MERCHANDISE_TABLE_ENTRY* row = MerchandiseRow(purchase.merchandiseName);
    if (!row) {
        return false;
    }
    // Tests the full adjusted price, although the merchandise logic takes only the row's part.
    // With a row price of 9 and an adjusted price of 12, a player with 10 crystals is refused
    // here, before the first 9 are paid and the other 3 cannot be.
    if (m_pUserData->GetCrystalCount() < purchase.price) {
        QorLog(2, "%s", purchase.notEnoughCrystalMessage);
        return false;
    }
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQMerchandiseLogic> merchandise =
        runtime ? runtime->GetMerchandiseLogic() : nullptr;
    if (!merchandise) {
        QorLog(2, "%s, no merchandise logic to execute %s", "PurchasePlayOn",
               purchase.merchandiseName);
        return false;
    }
    if (!merchandise->ExecuteMerchandise(purchase.merchandiseName)) {
        return false;
    }
    // The logic paid the row's own price; the pricing scripts' surcharge is taken here.
    const int32_t surcharge = purchase.price - row->GetPrice();
    // A row price of 9 and an adjusted price of 12 leave 3 to take and to log. If the scripts did
    // not raise the price, nothing more is taken.
    if (surcharge > 0) {
        m_pUserData->DecreaseCrystal(surcharge);
        if (const std::shared_ptr<KQServerLog> log = KQServerLog::GetInstance()) {
            log->LogMerchandise(purchase.serverLogName, 1, surcharge);
        } else {
            QorLog(2, "%s, no server log for %s of %d crystals", "PurchasePlayOn",
                   purchase.serverLogName, surcharge);
        }
    }
    m_bIsPurchaseInThisLevel = true;
    // Comes after the payment, since the raised count changes the price and ends the range
    // selector's part in generating objects.
    AddPlayOnTimes(purchase.climber);
    if (const std::shared_ptr<KQPebbleLuaHelper> pricing = KQPebbleLuaHelper::GetInstance()) {
        pricing->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, true);
    }
    return true;
}
