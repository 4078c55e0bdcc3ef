/*
 * Keeps report records in memory, mirrors them in a store and posts them until a reply confirms
 * them. Init loads the stored queue through Parse; Append numbers a record, saves, then sends.
 * Send posts the whole queue as toJSON shapes it, and a successful reply leads to OnSent, which
 * removes what was posted. Derived classes steer this through MaySend and OnSaveFailed.
 */
#include "KQReportQueue.h"

#include "Classes/Base/IStore.h"
#include "Classes/Base/KQClock.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/JsonStreaming.h"
#include "libQorSDK/core/internal/QorLog.h"

KQReportQueue::KQReportQueue(const char* name, const char* path) : m_szName(name), m_szPath(path) {}

void KQReportQueue::Init(IStore* store) {
    m_kRecords.clear();
    m_iSequence = 0;
    m_pStore = store;
    if (store == nullptr) {
        return;
    }
    const std::string text = store->Retrive();
    if (!text.empty()) {
        Parse(JsonStreaming(this).fromJsonStream(text));
    }
}

void KQReportQueue::SetPlayerFacts(FactsSource source) {
    m_kFacts = std::move(source);
}

bool KQReportQueue::Save() {
    if (m_pStore == nullptr) {
        // An unbound queue counts as saved, so OnSaveFailed is kept for a store that refused.
        return true;
    }
    if (!m_pStore->Store(JsonStreaming(this))) {
        OnSaveFailed();
        return false;
    }
    return true;
}

void KQReportQueue::Send() {
    if (m_kRecords.empty()) {
        return;
    }
    if (!MaySend()) {
        // While sending is not allowed the records are dropped, not held back, so none pile up for
        // later.
        Clear();
        return;
    }
    // The guids are copied now, because the queue may gain or lose records before the reply comes.
    std::list<std::string> guids;
    for (const Json::Value& record : m_kRecords) {
        guids.push_back(record["guid"].asString());
    }
    // The weak pointer keeps a late reply from touching a destroyed queue. It works only when a
    // shared_ptr owns the queue; otherwise lock() finds nothing and sent records would stay.
    std::weak_ptr<KQReportQueue> self = weak_from_this();
    KQGameNetwork::PostHTTPRequest(m_szPath, toJSON(), [self, guids](bool ok, const Json::Value&) {
        if (auto queue = self.lock(); queue && ok) {
            queue->OnSent(guids);
        }
    });
}

Json::Value KQReportQueue::toJSON() const {
    Json::Value value(Json::objectValue);
    value["sequence"] = m_iSequence;
    Json::Value& records = value["records"] = Json::Value(Json::arrayValue);
    for (const Json::Value& record : m_kRecords) {
        records.append(record);
    }
    return value;
}

void KQReportQueue::Parse(const Json::Value& value) {
    m_kRecords.clear();
    m_iSequence = 0;
    if (!value.isObject()) {
        return;
    }
    // Reading a const value gives null for a missing member: without a sequence the count starts
    // at 0, without records the queue stays empty.
    const Json::Value& sequence = value["sequence"];
    // Each record takes the next number: a negative one was never written, the largest has none.
    if (sequence.isInt() && (sequence.asInt() < 0 || sequence.asInt() == INT32_MAX)) {
        QorLog(2, "%s, stored queue refused: its sequence %d is out of range", m_szName,
               sequence.asInt());
        return;
    }
    m_iSequence = sequence.isInt() ? sequence.asInt() : 0;
    const Json::Value& records = value["records"];
    if (!records.isArray()) {
        return;
    }
    unsigned dropped = 0;
    for (const Json::Value& record : records) {
        // The object test comes first, since members can only be looked up in an object. Of 203
        // valid records the first 200 stay and 3 are counted as dropped.
        if (!record.isObject() || !record["guid"].isString() || !record["sequence"].isInt() ||
            m_kRecords.size() == kMaxRecords) {
            ++dropped;
            continue;
        }
        m_kRecords.push_back(record);
    }
    if (dropped > 0) {
        QorLog(2,
               "%s, stored queue: %u records dropped (not a record with a guid and a sequence, "
               "or past %zu)",
               m_szName, dropped, kMaxRecords);
    }
}

Json::Value KQReportQueue::NewRecord() const {
    Json::Value record(Json::objectValue);
    record["guid"] = KQPlatformUtil::GenerateGUID();
    record["uuid"] = KQPlatformUtil::GetOpenUDID();
    record["userid"] = Facts().socialUserId;
    record["time"] = static_cast<Json::Int64>(KQClock::Get().WallSeconds());
    return record;
}

KQPlayerFacts KQReportQueue::Facts() const {
    return m_kFacts ? m_kFacts() : KQPlayerFacts();
}

void KQReportQueue::Append(Json::Value record) {
    // With m_iSequence at 7 the record gets 7 and the save below stores 8, so a restart does not
    // hand out 7 again.
    record["sequence"] = m_iSequence++;
    if (m_kRecords.size() == kMaxRecords) {
        QorLog(2, "%s, %zu records wait for the server: the oldest, sequence %d, is dropped",
               m_szName, kMaxRecords, m_kRecords.front()["sequence"].asInt());
        m_kRecords.pop_front();
    }
    m_kRecords.push_back(std::move(record));
    // Saving comes before sending, so the record is already stored while the reply is awaited.
    Save();
    Send();
}

void KQReportQueue::Clear() {
    // The sequence is left alone, so numbering goes on after the cleared records.
    m_kRecords.clear();
    Save();
}

void KQReportQueue::OnSent(const std::list<std::string>& guids) {
    // A guid may be gone already: dropped as the oldest, or removed by the reply to an overlapping
    // post that carried the same record. It is then skipped.
    for (const std::string& guid : guids) {
        for (auto it = m_kRecords.begin(); it != m_kRecords.end(); ++it) {
            if ((*it)["guid"].asString() == guid) {
                m_kRecords.erase(it);
                break;
            }
        }
    }
    Save();
}
