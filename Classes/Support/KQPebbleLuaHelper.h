#pragma once
// The pricing scripts as the level uses them: the price of five more moves, the purchase
// reports and the start and end of a level. The scripts are not part of this build: the
// price stays the base price and every input the scripts would be fed is kept, so that the
// calls can be checked. The state is process-wide and guarded: plays on several threads may
// report at once.
//
//   int32_t price = KQPebbleLuaHelper::GetPlus5MovesPrice(basePrice, playOnTimes + 1);

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

class KQPebbleLuaHelper {
public:
    // One input fed to a script: the script's name and its JSON input.
    struct FedInput {
        std::string script;
        Json::Value input;
    };

    // The base price scaled by the moves script's "move_price" for the purchase number n
    // (1 without a script), rounded. Feeds {"pay_count": n}.
    static int32_t GetPlus5MovesPrice(int32_t basePrice, int32_t purchaseNumber);
    // The base price scaled by the last output of the slot's script (1 without a script),
    // rounded; no side effect, so one purchase sees one price throughout.
    static int32_t GetPrice(int32_t slot, int32_t basePrice);
    // Feeds the script of the slot {"pay": bought}; a purchase counts for the running level.
    static void PriceAdapterLog(int32_t slot, bool bought);
    // A level starts: no purchase logged yet.
    static void LogGameStart();
    // A level ends: without a purchase during it, and at least 60 s after the last such
    // report, feeds the in-level script {"pay": false}.
    static void LogGameEnd();

    // The inputs fed so far, oldest first, and their reset (tests).
    static std::vector<FedInput> GetFedInputs();
    static void ResetForTest();
};
