/*
 * Records what the pricing scripts would be told and hands the base price back unchanged.
 * LogGameStart clears the purchase mark, PriceAdapterLog sets it, and LogGameEnd reads it to
 * decide whether the level ended without a purchase. These calls share one state behind one mutex.
 */
#include "KQPebbleLuaHelper.h"

#include <cstdint>
#include <mutex>

#include "Classes/Base/KQClock.h"

namespace {

constexpr int64_t kNoPayReportSeconds = 60;
constexpr const char* kMovesScript = "move_price";
constexpr const char* kInLevelScript = "in_level";

struct PricingState {
    std::mutex mutex;
    bool purchaseLogged = false;
    bool noPayReported = false;
    int64_t lastNoPayReport = 0;
    std::vector<KQPebbleLuaHelper::FedInput> fed;
};

PricingState& State() {
    static PricingState state;
    return state;
}

std::string SlotScript(int32_t slot) {
    // Slot 0 shares its name with the reports of LogGameEnd; slot 3 becomes "slot_3".
    return slot == 0 ? kInLevelScript : "slot_" + std::to_string(slot);
}

}  // namespace

int32_t KQPebbleLuaHelper::GetPlus5MovesPrice(int32_t basePrice, int32_t purchaseNumber) {
    Json::Value input(Json::objectValue);
    input["pay_count"] = purchaseNumber;
    PricingState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.fed.push_back({kMovesScript, input});
    return basePrice;
}

int32_t KQPebbleLuaHelper::GetPrice(int32_t /*slot*/, int32_t basePrice) {
    return basePrice;
}

void KQPebbleLuaHelper::PriceAdapterLog(int32_t slot, bool bought) {
    Json::Value input(Json::objectValue);
    input["pay"] = bought;
    PricingState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.fed.push_back({SlotScript(slot), input});
    // A purchase in whichever slot marks the level; a later report with bought false does not take
    // the mark back.
    if (bought) {
        state.purchaseLogged = true;
    }
}

void KQPebbleLuaHelper::LogGameStart() {
    PricingState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.purchaseLogged = false;
}

void KQPebbleLuaHelper::LogGameEnd() {
    const int64_t now = KQClock::Get().BootSeconds();
    PricingState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // noPayReported lets the first report through even within 60 s of boot, when lastNoPayReport
    // is still 0. After a report at 100 s, a level ending at 159 s is skipped and one at 160 s
    // reports again.
    if (state.purchaseLogged ||
        (state.noPayReported && now - state.lastNoPayReport < kNoPayReportSeconds)) {
        return;
    }
    Json::Value input(Json::objectValue);
    input["pay"] = false;
    state.fed.push_back({kInLevelScript, input});
    state.noPayReported = true;
    state.lastNoPayReport = now;
}

std::vector<KQPebbleLuaHelper::FedInput> KQPebbleLuaHelper::GetFedInputs() {
    PricingState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // The copy is made under the lock, so the caller can read it while other threads go on
    // reporting.
    return state.fed;
}

void KQPebbleLuaHelper::ResetForTest() {
    PricingState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.purchaseLogged = false;
    state.noPayReported = false;
    state.lastNoPayReport = 0;
    state.fed.clear();
}
