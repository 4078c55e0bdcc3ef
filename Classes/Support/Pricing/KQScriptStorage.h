#pragma once
// The pricing scripts' record (GAMEDATA 13): the script of each slot, each slot's saved text
// and the records the scripts posted that the game server has not taken yet (at most 1000,
// the newest kept). Its JSON: {"script": [slot 0, slot 1, ...], "save_data": [...],
// "post_cache": [...]}. Every save stores the whole record and then sends the pending posts
// to "log/scriptrecord"; posts the server did not take wait for the next save. Main thread.
//
//   auto storage = KQScriptStorage::Create();
//   storage->Init(&scriptStore);
//   storage->SetScript(0, text);
//   storage->Save();

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Classes/Support/Pricing/KQScriptLocalStorageInterface.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

class IStore;

class KQScriptStorage : public IJsonSerializable,
                        public JsonStreaming,
                        public KQScriptLocalStorageInterface,
                        public std::enable_shared_from_this<KQScriptStorage> {
public:
    // The slots a record may hold, 0 to kSlotCount - 1, and the posts it keeps.
    static constexpr int32_t kSlotCount = 5;
    static constexpr unsigned kMaxPosts = 1000;

    static std::shared_ptr<KQScriptStorage> Create();
    ~KQScriptStorage() override;

    // Binds the store (not owned, outlives the storage), forgets the scripts and reads the
    // stored record.
    void Init(IStore* store);
    // The same with the record given in place of the stored text: one just written, which the
    // store may not answer yet.
    void Init(IStore* store, const Json::Value& record);

    Json::Value toJSON() const override;
    // Takes a stored record: slots beyond the last one and texts that are not strings are
    // refused with a log line, a post cache beyond kMaxPosts keeps its newest posts.
    void Parse(const Json::Value& value) override;

    bool HasScript(int32_t slot) const;
    // The slot's script; the slot must have one.
    const std::string& GetScript(int32_t slot) const;
    // Sets the script; a slot without saved text gets the empty text.
    void SetScript(int32_t slot, const std::string& text);
    // The posts waiting for the server, oldest first.
    const Json::Value& GetPostCache() const { return m_jsonPostCache; }

    void LuaLocalSave(int32_t slot, const std::string& text) override;
    bool LuaLocalLoad(int32_t slot, std::string& text) const override;
    // Adds "script_name" and "event_name" (the slot), "guid" (new) and "uuid" (the device),
    // queues the record and saves.
    void LuaLocalPost(int32_t slot, Json::Value record) override;

    // Stores the record through the bound store, then posts.
    void Save();
    // Sends the pending posts as one array; on failure they are queued again.
    void Post();

private:
    KQScriptStorage();
    void KeepNewestPosts();

    IStore* m_pStore = nullptr;
    std::map<int32_t, std::string> m_mapScripts;
    std::map<int32_t, std::string> m_mapSaveData;
    Json::Value m_jsonPostCache;
};
