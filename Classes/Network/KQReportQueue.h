#pragma once
// A persisted queue of report records, sent to a game-server path until the server accepts
// them: the base of the client error queue and the crystal log. Stored and posted as
// {"sequence": the number of the next record, "records": [record, ...]}; every record is a
// JSON object with its own "guid", the device's "uuid", the player's "userid", its "time"
// (Unix seconds) and its "sequence". Sequence numbers are never reused.
//
// Each append saves and sends everything queued; a reply with success removes the records
// it carried (by guid; records appended meanwhile stay), a failure leaves the queue as it
// is. At most kMaxRecords are kept: beyond that the oldest record is dropped, with a line.
// Created through the classes' Create (shared, so a reply can find a queue that is gone).

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "libQorSDK/core/internal/IJsonSerializable.h"

class IStore;

// What the records say of the player; the runtime gives it (this library sits below it).
struct KQPlayerFacts {
    std::string socialUserId;
    // -1 when unknown: no player data, or (play level) outside a level.
    int32_t currentLevel = -1;
    int32_t playLevel = -1;
    int32_t crystals = -1;
};

class KQReportQueue : public IJsonSerializable, public std::enable_shared_from_this<KQReportQueue> {
public:
    static constexpr std::size_t kMaxRecords = 200;
    using FactsSource = std::function<KQPlayerFacts()>;

    // Empties the queue, reads the store's record (a bad one leaves the queue empty, with a
    // line) and keeps the store (not owned).
    virtual void Init(IStore* store);
    // The facts of new records; unset, the player is unknown.
    void SetPlayerFacts(FactsSource source);
    // Writes the queue to its store; false when the store refused it (nothing when unbound).
    bool Save();
    // Posts every queued record (nothing when the queue is empty).
    void Send();

    Json::Value toJSON() const override;
    // A record that is not an object with a text "guid" and an integer "sequence" is dropped,
    // with one line for all; a queue whose "sequence" is negative or the largest integer (no
    // next number) is refused whole, with one line.
    void Parse(const Json::Value& value) override;

    const std::list<Json::Value>& GetRecords() const { return m_kRecords; }
    int32_t GetSequence() const { return m_iSequence; }

protected:
    KQReportQueue(const char* name, const char* path);

    // A record with the common fields filled in, the sequence still to come.
    Json::Value NewRecord() const;
    KQPlayerFacts Facts() const;
    // Gives the record the next sequence, appends it, saves and sends.
    void Append(Json::Value record);
    // Whether queued records may go to the server now.
    virtual bool MaySend() { return true; }
    // After the store refused the queue.
    virtual void OnSaveFailed() {}

    // Drops every queued record and saves.
    void Clear();

private:
    void OnSent(const std::list<std::string>& guids);

    const char* m_szName;
    const char* m_szPath;
    int32_t m_iSequence = 0;
    std::list<Json::Value> m_kRecords;
    IStore* m_pStore = nullptr;
    FactsSource m_kFacts;
};
