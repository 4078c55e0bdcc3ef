#pragma once
// Keeps the one unfinished level (its id and the level runtime's JSON) in a store, GAMEDATA
// record 14, so that it can be continued after the process ends.
//
//   KQLevelArchiver archiver(&store);
//   archiver.Init();
//   if (archiver.HasUnfinishedLevel()) level = archiver.RestoreLevelRuntime();

#include <memory>
#include <string>

#include "libQorSDK/core/internal/IJsonSerializable.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

class IStore;
class KQLevelRuntime;

class KQLevelArchiver : public IJsonSerializable, public JsonStreaming {
public:
    // The store is not owned and must outlive the archiver.
    explicit KQLevelArchiver(IStore* store);

    // Loads the record (fatal without a store). A record that does not parse is logged and
    // replaced by the empty record, so that a damaged archive cannot stop every start-up.
    bool Init();
    // Keeps the runtime's level id and compact JSON and writes the record; an empty runtime
    // is logged and changes nothing.
    void Store(const std::shared_ptr<KQLevelRuntime>& levelRuntime);
    // Hands the kept JSON to the runtime; false when no level is kept, the runtime is empty,
    // or the runtime refuses the kept JSON (it then stays unchanged).
    bool Restore(const std::shared_ptr<KQLevelRuntime>& levelRuntime) const;
    // Forgets the level and writes the empty record.
    void Clear();
    // A level of id 2 or more is kept (level 1 is never continued).
    bool HasUnfinishedLevel() const;
    // The kept level created again through the game runtime and restored from the archive;
    // empty (after a log line and Clear) when either fails.
    std::shared_ptr<KQLevelRuntime> RestoreLevelRuntime();

    // {"level_runtime": text, "level_id": id}; Parse leaves a member of another type empty.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    int GetLevelId() const { return m_iLevelId; }
    const std::string& GetLevelRuntimeText() const { return m_strLevelRuntime; }

private:
    IStore* m_pStore;
    int m_iLevelId = 0;
    std::string m_strLevelRuntime;
};
