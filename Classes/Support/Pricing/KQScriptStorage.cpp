/*
 * Holds the scripts, their saved texts and the posts in memory and writes them as one JSON record.
 * Init binds the store and reads the record through Parse; until then Save only logs. A script's
 * save or post changes the memory and goes straight to Save, which stores the record and then
 * sends the queue. Posts leave the queue when sent and come back if the request fails, cut to the
 * newest kMaxPosts.
 */
#include "KQScriptStorage.h"

#include <utility>

#include "Classes/Base/IStore.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kPostPath = "log/scriptrecord";

// Each string element of the array, by position, into the map; the first element that is not
// a slot's text ends the reading.
void ReadSlotTexts(const Json::Value& texts, const char* key,
                   std::map<int32_t, std::string>& slots) {
    if (!texts.isArray()) {
        return;
    }
    for (Json::ArrayIndex i = 0; i < texts.size(); ++i) {
        // The bound is tested first: a sixth element, index 5, ends the reading whatever its type.
        if (i >= static_cast<Json::ArrayIndex>(KQScriptStorage::kSlotCount) ||
            !texts[i].isString()) {
            QorLog(2, "KQScriptStorage, \"%s\" element %u is not a slot's text; the rest is left",
                   key, i);
            return;
        }
        slots[static_cast<int32_t>(i)] = texts[i].asString();
    }
}

// The texts by slot; a slot between two given ones is the empty text.
Json::Value SlotTexts(const std::map<int32_t, std::string>& slots) {
    Json::Value texts(Json::arrayValue);
    // The array reaches to the highest slot held, because position is the slot number: slots 0 and
    // 2 give three elements, the middle one empty. Read back, slot 1 then counts as having a
    // script.
    const int32_t count = slots.empty() ? 0 : slots.rbegin()->first + 1;
    for (int32_t slot = 0; slot < count; ++slot) {
        const auto found = slots.find(slot);
        texts.append(found == slots.end() ? std::string() : found->second);
    }
    return texts;
}

}  // namespace

std::shared_ptr<KQScriptStorage> KQScriptStorage::Create() {
    return std::shared_ptr<KQScriptStorage>(new KQScriptStorage());
}

KQScriptStorage::KQScriptStorage() : JsonStreaming(this), m_jsonPostCache(Json::arrayValue) {}

KQScriptStorage::~KQScriptStorage() = default;

void KQScriptStorage::Init(IStore* store) {
    const std::string text = store ? store->Retrive() : std::string();
    // An empty store is a new record, not a broken one, so it skips the parser and Parse's error
    // log.
    Init(store, text.empty() ? Json::Value(Json::objectValue) : fromJsonStream(text));
}

void KQScriptStorage::Init(IStore* store, const Json::Value& record) {
    m_pStore = store;
    m_mapScripts.clear();
    Parse(record);
}

Json::Value KQScriptStorage::toJSON() const {
    Json::Value value(Json::objectValue);
    value["script"] = SlotTexts(m_mapScripts);
    value["save_data"] = SlotTexts(m_mapSaveData);
    value["post_cache"] = m_jsonPostCache;
    return value;
}

void KQScriptStorage::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        QorLog(2, "KQScriptStorage, the stored record is not an object; nothing read");
        return;
    }
    ReadSlotTexts(value["script"], "script", m_mapScripts);
    ReadSlotTexts(value["save_data"], "save_data", m_mapSaveData);
    if (value["post_cache"].isArray()) {
        m_jsonPostCache = value["post_cache"];
        KeepNewestPosts();
    }
}

bool KQScriptStorage::HasScript(int32_t slot) const {
    return m_mapScripts.count(slot) != 0;
}

const std::string& KQScriptStorage::GetScript(int32_t slot) const {
    const auto found = m_mapScripts.find(slot);
    QOR_REQUIRE(found != m_mapScripts.end(), "no script in the slot");
    return found->second;
}

void KQScriptStorage::SetScript(int32_t slot, const std::string& text) {
    m_mapScripts[slot] = text;
    // emplace does nothing when the slot already has a saved text, so replacing a script keeps
    // what the old one saved.
    m_mapSaveData.emplace(slot, std::string());
}

void KQScriptStorage::LuaLocalSave(int32_t slot, const std::string& text) {
    m_mapSaveData[slot] = text;
    Save();
}

bool KQScriptStorage::LuaLocalLoad(int32_t slot, std::string& text) const {
    const auto found = m_mapSaveData.find(slot);
    if (found == m_mapSaveData.end()) {
        return false;
    }
    text = found->second;
    return true;
}

void KQScriptStorage::LuaLocalPost(int32_t slot, Json::Value record) {
    // These four keys overwrite fields of the same names that the script put into its record.
    record["script_name"] = slot;
    record["event_name"] = slot;
    record["guid"] = KQPlatformUtil::GenerateGUID();
    record["uuid"] = KQPlatformUtil::GetOpenUDID();
    m_jsonPostCache.append(std::move(record));
    KeepNewestPosts();
    Save();
}

void KQScriptStorage::Save() {
    if (!m_pStore) {
        QorLog(2, "KQScriptStorage, saved before a store was bound");
        return;
    }
    // Storing must come before Post, which empties the queue; this way the stored record still
    // holds the posts while they are being sent.
    m_pStore->Store(*this);
    Post();
}

void KQScriptStorage::Post() {
    if (m_jsonPostCache.empty()) {
        return;
    }
    // Taking the queue out whole keeps a second Save during the request from sending the same
    // posts again; new posts gather in the fresh array.
    Json::Value sent(Json::arrayValue);
    std::swap(sent, m_jsonPostCache);
    std::weak_ptr<KQScriptStorage> weak = weak_from_this();
    KQGameNetwork::PostHTTPRequest(kPostPath, sent, [weak, sent](bool ok, const Json::Value&) {
        const std::shared_ptr<KQScriptStorage> storage = weak.lock();
        if (ok || !storage) {
            return;
        }
        // The posts return only to memory here; the next Save stores and sends them.
        for (const Json::Value& post : sent) {
            storage->m_jsonPostCache.append(post);
        }
        storage->KeepNewestPosts();
    });
}

void KQScriptStorage::KeepNewestPosts() {
    if (m_jsonPostCache.size() <= kMaxPosts) {
        return;
    }
    Json::Value kept(Json::arrayValue);
    // With 1003 posts the copy starts at index 3 and drops the three oldest positions.
    for (Json::ArrayIndex i = m_jsonPostCache.size() - kMaxPosts; i < m_jsonPostCache.size(); ++i) {
        kept.append(m_jsonPostCache[i]);
    }
    m_jsonPostCache = std::move(kept);
}
