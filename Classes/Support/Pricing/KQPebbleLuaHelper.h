#pragma once
// The pricing scripts: five slots, each running a script from the game server that is fed
// purchase events and answers price multipliers.
//   slot 0 moves and boosters: {"pay": bought} -> "price"
//   slot 1 hearts:             {"pay": bought}, at most once per 60 s -> "price"
//   slot 2 in-level items:     {"pay": true} on a purchase in a level; {"pay": false} at the end
//                              of a level without one, at most once per 60 s -> "price"
//   slot 3 five extra moves:   {"pay_count": n} -> "move_price"
//   slot 4 saving climbers:    {"pay_count": n} -> "save_climber_price"
// A multiplier is 1.0 until the slot's script outputs it. Scripts, their saved texts and
// their posts live in GAMEDATA record 13 (record 12 holds an older form, moved over once);
// a script is fetched ("getscript") when its MD5 differs from the script table's and installed
// only when the fetched text has the table's MD5. One per runtime, which puts it in place;
// main thread.
//
//   auto helper = KQPebbleLuaHelper::Create();
//   helper->Init(&scriptStore, &oldStore);
//   KQPebbleLuaHelper::SetInstance(helper);
//   int32_t price = helper->GetPrice(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, row->GetPrice());

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Support/Pricing/KQLuaBridge.h"

class IStore;
class KQScriptStorage;
class KQScriptTable;

class KQPebbleLuaHelper : public std::enable_shared_from_this<KQPebbleLuaHelper> {
public:
    enum PriceAdapterType {
        PRICE_ADAPTER_MOVE = 0,
        PRICE_ADAPTER_HEART = 1,
        PRICE_ADAPTER_ITEM = 2,
    };
    static constexpr int32_t kWeekEventSlot = 3;
    static constexpr int32_t kSaveClimberSlot = 4;

    static std::shared_ptr<KQPebbleLuaHelper> Create();
    ~KQPebbleLuaHelper();

    // The runtime's helper, or null while none is in place; SetInstance(null) removes it.
    static std::shared_ptr<KQPebbleLuaHelper> GetInstance();
    static void SetInstance(std::shared_ptr<KQPebbleLuaHelper> helper);

    // Moves the old record over, reads the scripts and starts every slot (empty script where
    // none is stored), then saves. The stores are not owned and outlive the helper.
    void Init(IStore* scriptStore, IStore* oldStore);

    // Prices: the base scaled by the slot's multiplier and rounded. GetPrice scales by
    // "price" for slots 0 to 2 and keeps the base for the others; the last two feed
    // {"pay_count": payCount} first.
    int32_t GetPrice(int32_t slot, int32_t basePrice) const;
    int32_t GetPlus5MovesPrice(int32_t basePrice, int32_t payCount);
    int32_t GetSaveClimberPrice(int32_t basePrice, int32_t payCount);
    // The slot's last output of the name when it is a number, else 1.0.
    float GetOutput(int32_t slot, const std::string& name) const;

    // Purchase events (table above) and the start and end of a level.
    void PriceAdapterLog(int32_t slot, bool bought);
    void LogGameStart();
    void LogGameEnd();

    // Fetches the script of every slot whose stored script differs from the table's MD5; only
    // the slots the storage holds, so nothing before Init.
    void UpdateScript(const KQScriptTable& table);

    // The weekend event's time and crystal cost are not scripted.
    void SetWeekEventLevelLeftSecond(int32_t seconds);
    int32_t GetWeekEventCrystalCost(int32_t cost) const;

    const KQScriptStorage& GetStorage() const { return *m_pStorage; }

private:
    KQPebbleLuaHelper();
    void Feed(int32_t slot, const char* name, KQLuaValue value);
    int32_t PayCountPrice(int32_t slot, const char* outputName, int32_t basePrice,
                          int32_t payCount);
    void InstallScript(int32_t slot, const std::string& md5, bool ok, const Json::Value& reply);
    // Whether 60 s passed since the timer last ran; restarts it when they did.
    static bool MinutePassed(std::optional<int64_t>& lastTime);

    std::shared_ptr<KQScriptStorage> m_pStorage;
    KQLuaBridge m_kBridge;
    std::optional<int64_t> m_lastHeartInput;
    std::optional<int64_t> m_lastGameEndReport;
    bool m_bInLevel = false;
    bool m_bPurchaseLogged = false;
};
