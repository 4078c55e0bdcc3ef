/*
 * Turns game events into script input and script output into prices. Init brings the stored
 * scripts into the storage and from there into the bridge, so it comes before any event or price.
 * An event then goes through Feed into the bridge, and a price reads the slot's last output
 * through GetOutput and ScaledPrice, which fall back to the base price when the script gives
 * nothing usable. UpdateScript compares the stored scripts with the script table and fetches the
 * differing ones; the answer arrives later in InstallScript, which changes the storage and the
 * bridge together.
 */
#include "KQPebbleLuaHelper.h"

#include <cctype>
#include <cmath>
#include <mutex>
#include <utility>

#include "Classes/Base/IStore.h"
#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Data/KQScriptTable.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Support/Pricing/KQScriptStorage.h"
#include "libQorSDK/core/internal/JsonStreaming.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Shared length of two separate timers, one for heart input and one for level end reports; each
// has its own last time.
constexpr int64_t kGateSeconds = 60;
// 2^31: the first float beyond the prices an int32_t holds.
constexpr float kPriceCeiling = 2147483648.0f;
// A table md5 this short names no script.
constexpr std::size_t kShortestMd5 = 21;
constexpr const char* kFetchPath = "getscript";
// The old record's keys of slots 0, 1 and 2.
constexpr const char* kOldSlotKeys[] = {"script_move", "script_heart", "script_item"};

// The mutex guards only the pointer, not the calls made on the helper.
struct Instance {
    std::mutex mutex;
    std::shared_ptr<KQPebbleLuaHelper> helper;
};

Instance& TheInstance() {
    static Instance instance;
    return instance;
}

// Streams as the empty text: what a record that is done with is stored as.
class EmptyTextStreaming : public JsonStreaming {
public:
    EmptyTextStreaming() : JsonStreaming(nullptr) {}
    std::string toJSONStream() const override { return ""; }
};

// The old record (GAMEDATA 12) in the new form, once: the old record is emptied after. Answers
// the record it stored, if any.
std::optional<Json::Value> TransportOldData(IStore& oldStore, IStore& scriptStore) {
    const std::string text = oldStore.Retrive();
    if (text.empty()) {
        return std::nullopt;
    }
    // A record that does not parse to an object is left as it is, and Init then reads the script
    // store's own text.
    const Json::Value old = JsonStreaming::GetEmptyStreaming().fromJsonStream(text);
    if (!old.isObject()) {
        QorLog(2, "KQPebbleLuaHelper, the old price adapter record is not a JSON object; left");
        return std::nullopt;
    }
    Json::Value record(Json::objectValue);
    const Json::Value& saved = old["PriceAdapterData"];
    // A missing or non-string text becomes the empty text, so slots 0 to 2 all exist in the new
    // record and a later slot's text cannot slip to a lower position.
    for (Json::ArrayIndex slot = 0; slot < std::size(kOldSlotKeys); ++slot) {
        const char* key = kOldSlotKeys[slot];
        record["script"][slot] = old[key].isString() ? old[key].asString() : "";
        record["save_data"][slot] =
            saved.isObject() && saved[key].isString() ? saved[key].asString() : "";
    }
    if (old["history_log"].isArray()) {
        record["post_cache"] = old["history_log"];
    }
    // Parse applies the storage's own limits to the moved data, so the posts are cut to the newest
    // kMaxPosts before anything is stored.
    const std::shared_ptr<KQScriptStorage> moved = KQScriptStorage::Create();
    moved->Parse(record);
    oldStore.Store(EmptyTextStreaming());
    scriptStore.Store(*moved);
    QorLog("transport price adapter data to script store");
    return moved->toJSON();
}

std::string LowerCase(std::string text) {
    for (char& c : text) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold, hence the cast to unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The base scaled and rounded; a scale that gives no price a player can pay (negative, not a
// number, beyond the integer range) keeps the base.
int32_t ScaledPrice(float multiplier, int32_t basePrice) {
    // std::round takes halves away from zero: 0.75 times 10 is 7.5 and gives 8.
    const float price = std::round(multiplier * static_cast<float>(basePrice));
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // check must come before the cast, since converting a float outside the int32_t range is
    // undefined. A multiplier of 0 passes and gives price 0.
    if (!(price >= 0.0f && price < kPriceCeiling)) {
        QorLog(2, "price adapter multiplier %f refused for base price %d", multiplier, basePrice);
        return basePrice;
    }
    return static_cast<int32_t>(price);
}

}  // namespace

// The constructor is private, so std::make_shared cannot reach it. The helper must be owned by a
// shared_ptr, because UpdateScript takes weak_from_this.
std::shared_ptr<KQPebbleLuaHelper> KQPebbleLuaHelper::Create() {
    return std::shared_ptr<KQPebbleLuaHelper>(new KQPebbleLuaHelper());
}

// The bridge gets a plain pointer to the storage. m_pStorage is declared before m_kBridge and so
// is destroyed after it; keep that order.
KQPebbleLuaHelper::KQPebbleLuaHelper() : m_pStorage(KQScriptStorage::Create()) {
    m_kBridge.SetLocalStorage(m_pStorage.get());
}

KQPebbleLuaHelper::~KQPebbleLuaHelper() = default;

// Hands out a shared copy, so a caller's helper stays alive even if SetInstance replaces it
// meanwhile.
std::shared_ptr<KQPebbleLuaHelper> KQPebbleLuaHelper::GetInstance() {
    Instance& instance = TheInstance();
    std::lock_guard<std::mutex> lock(instance.mutex);
    return instance.helper;
}

void KQPebbleLuaHelper::SetInstance(std::shared_ptr<KQPebbleLuaHelper> helper) {
    Instance& instance = TheInstance();
    std::lock_guard<std::mutex> lock(instance.mutex);
    instance.helper = std::move(helper);
}

void KQPebbleLuaHelper::Init(IStore* scriptStore, IStore* oldStore) {
    const std::optional<Json::Value> moved =
        scriptStore && oldStore ? TransportOldData(*oldStore, *scriptStore) : std::nullopt;
    // A database store keeps answering the text it read at start, not the record just moved.
    if (moved) {
        m_pStorage->Init(scriptStore, *moved);
    } else {
        m_pStorage->Init(scriptStore);
    }
    // Every slot gets a script here, which GetScript requires below and UpdateScript checks for.
    // Filling all slots before the bridge gets the first script means a save made from then on
    // already holds all five.
    for (int32_t slot = 0; slot < KQScriptStorage::kSlotCount; ++slot) {
        if (!m_pStorage->HasScript(slot)) {
            m_pStorage->SetScript(slot, "");
        }
    }
    for (int32_t slot = 0; slot < KQScriptStorage::kSlotCount; ++slot) {
        m_kBridge.SetScript(slot, m_pStorage->GetScript(slot));
    }
    // Save also sends the posts still waiting from the record just read.
    m_pStorage->Save();
}

// The slots above PRICE_ADAPTER_ITEM have outputs of other names and are priced by PayCountPrice.
int32_t KQPebbleLuaHelper::GetPrice(int32_t slot, int32_t basePrice) const {
    if (slot < PRICE_ADAPTER_MOVE || slot > PRICE_ADAPTER_ITEM) {
        return basePrice;
    }
    return ScaledPrice(GetOutput(slot, "price"), basePrice);
}

int32_t KQPebbleLuaHelper::GetPlus5MovesPrice(int32_t basePrice, int32_t payCount) {
    return PayCountPrice(kWeekEventSlot, "move_price", basePrice, payCount);
}

int32_t KQPebbleLuaHelper::GetSaveClimberPrice(int32_t basePrice, int32_t payCount) {
    return PayCountPrice(kSaveClimberSlot, "save_climber_price", basePrice, payCount);
}

// No output for the slot, no such name or a value that is not a number all answer 1.0, which
// leaves the price at its base.
float KQPebbleLuaHelper::GetOutput(int32_t slot, const std::string& name) const {
    const KQLuaBridge::Values* output = m_kBridge.GetOutput(slot);
    if (!output) {
        return 1.0f;
    }
    const auto found = output->find(name);
    if (found == output->end() || found->second.GetKind() != KQLuaValue::KIND_NUMBER) {
        return 1.0f;
    }
    return static_cast<float>(found->second.GetNumber());
}

// Each slot filters its events differently: moves pass all of them, hearts drop those inside the
// minute instead of queueing them, and items take only purchases made in a level.
void KQPebbleLuaHelper::PriceAdapterLog(int32_t slot, bool bought) {
    switch (slot) {
        case PRICE_ADAPTER_MOVE:
            Feed(slot, "pay", KQLuaValue::Boolean(bought));
            break;
        case PRICE_ADAPTER_HEART:
            if (MinutePassed(m_lastHeartInput)) {
                Feed(slot, "pay", KQLuaValue::Boolean(bought));
            }
            break;
        case PRICE_ADAPTER_ITEM:
            if (m_bInLevel && bought) {
                Feed(slot, "pay", KQLuaValue::Boolean(true));
                // Keeps LogGameEnd from reporting this level as one without a purchase.
                m_bPurchaseLogged = true;
            }
            break;
        default:
            QorLog(2, "PriceAdapterLog, slot %d takes no purchase records", slot);
            break;
    }
}

void KQPebbleLuaHelper::LogGameStart() {
    m_bInLevel = true;
    m_bPurchaseLogged = false;
}

void KQPebbleLuaHelper::LogGameEnd() {
    // MinutePassed stands last because it restarts the timer when it answers true; a level with a
    // purchase must not use up the minute.
    if (m_bInLevel && !m_bPurchaseLogged && MinutePassed(m_lastGameEndReport)) {
        Feed(PRICE_ADAPTER_ITEM, "pay", KQLuaValue::Boolean(false));
        m_bInLevel = false;
    }
}

void KQPebbleLuaHelper::UpdateScript(const KQScriptTable& table) {
    for (int32_t slot = 0; slot < KQScriptStorage::kSlotCount; ++slot) {
        // The table's ids start at 1, so slot 0 is entry 1 and slot 4 is entry 5.
        if (!table.ExistEntryWithID(slot + 1) || !m_pStorage->HasScript(slot)) {
            continue;
        }
        // The comparison is case-sensitive, so the table's MD5 is lowered first; InstallScript
        // later compares against the same lowered text.
        const std::string md5 = LowerCase(table.GetEntryByID(slot + 1)->m_strMd5);
        if (md5.size() < kShortestMd5 || QorCrypto::CalcMD5(m_pStorage->GetScript(slot)) == md5) {
            continue;
        }
        Json::Value payload(Json::objectValue);
        payload["script_id"] = slot + 1;
        // A weak pointer keeps a pending request from prolonging the helper's life; an answer that
        // comes after its end is dropped. The MD5 is captured by value, as the table may be gone
        // or changed by then.
        std::weak_ptr<KQPebbleLuaHelper> weak = weak_from_this();
        KQGameNetwork::PostHTTPRequest(
            kFetchPath, payload, [weak, slot, md5](bool ok, const Json::Value& reply) {
                if (const std::shared_ptr<KQPebbleLuaHelper> helper = weak.lock()) {
                    helper->InstallScript(slot, md5, ok, reply);
                }
            });
    }
}

void KQPebbleLuaHelper::SetWeekEventLevelLeftSecond(int32_t /*seconds*/) {}

int32_t KQPebbleLuaHelper::GetWeekEventCrystalCost(int32_t cost) const {
    return cost;
}

void KQPebbleLuaHelper::Feed(int32_t slot, const char* name, KQLuaValue value) {
    m_kBridge.Input(slot, {{name, std::move(value)}});
}

// The count is fed before the output is read, so the script can answer for this very count. With
// base 50 and an output of 0.5 the price is 25.
int32_t KQPebbleLuaHelper::PayCountPrice(int32_t slot, const char* outputName, int32_t basePrice,
                                         int32_t payCount) {
    Feed(slot, "pay_count", KQLuaValue::Number(payCount));
    return ScaledPrice(GetOutput(slot, outputName), basePrice);
}

// Any refusal leaves the old script running and stored. Its MD5 still differs from the table's, so
// the next UpdateScript asks for it again.
void KQPebbleLuaHelper::InstallScript(int32_t slot, const std::string& md5, bool ok,
                                      const Json::Value& reply) {
    if (!ok || !reply.isString()) {
        QorLog(2, "script %d not fetched: the answer is not a script text", slot);
        return;
    }
    const std::string text = reply.asString();
    if (QorCrypto::CalcMD5(text) != md5) {
        QorLog(2, "script %d refused: its MD5 is not the script table's", slot);
        return;
    }
    // Only the script changes: the storage keeps the slot's existing saved text for the new
    // script.
    m_pStorage->SetScript(slot, text);
    m_pStorage->Save();
    m_kBridge.SetScript(slot, text);
    QorLog("script %d changed", slot);
}

// An unset time passes at once. After a pass at second 100, second 159 is refused and second 160
// passes and becomes the new start; refused calls do not move the timer.
bool KQPebbleLuaHelper::MinutePassed(std::optional<int64_t>& lastTime) {
    const int64_t now = KQClock::Get().BootSeconds();
    if (lastTime && now - *lastTime < kGateSeconds) {
        return false;
    }
    lastTime = now;
    return true;
}
