#pragma once
// What the live events' rank lists share: the records the event service returned, in arrival
// order with a map from social id to position (a later record of an id takes the map entry),
// the player's own record built from local data, and the view of pointers in display order,
// rebuilt on every change of the records. The friends list includes the player; the world
// list does not. Replies are outside input: each element is read leniently by the record kind.
// Main thread only.
//
// Record needs m_strSocialId, m_iScore and Parse(const Json::Value&).

#include <json/value.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

template <typename Record>
class KQEventRankRecords {
public:
    using View = std::vector<const Record*>;

    KQEventRankRecords(const KQEventRankRecords&) = delete;
    KQEventRankRecords& operator=(const KQEventRankRecords&) = delete;
    virtual ~KQEventRankRecords() = default;

    // The records become the array's (the version counts one more).
    void UpdateUserScores(const Json::Value& array) {
        m_aRecords.clear();
        m_mapIdToIndex.clear();
        ++m_iVersion;
        AppendUserScores(array);
    }
    // The array's records follow the ones held; a value that is not an array keeps the
    // records and empties the view.
    void AppendUserScores(const Json::Value& array) {
        m_aView.clear();
        if (!array.isArray()) {
            return;
        }
        for (const Json::Value& element : array) {
            Record record = ReadRecord(element);
            if (m_bIncludePlayer && record.m_strSocialId == m_strPlayerId) {
                continue;
            }
            m_mapIdToIndex[record.m_strSocialId] = m_aRecords.size();
            m_aRecords.push_back(std::move(record));
        }
        RebuildView();
    }
    // Highest score first; equal scores in no defined order.
    void SordByScore() { SortByScore(m_aView); }
    const View& GetDataByProgress() const { return m_aView; }
    // 1-based position of the first record with the id in the view; 0 when absent.
    int32_t GetRankOf(const std::string& id) const {
        const auto found = std::find_if(m_aView.begin(), m_aView.end(),
                                        [&id](const Record* r) { return r->m_strSocialId == id; });
        return found != m_aView.end() ? static_cast<int32_t>(found - m_aView.begin()) + 1 : 0;
    }
    int32_t GetVersion() const { return m_iVersion; }
    const Record& GetPlayerRecord() const { return m_kPlayer; }

protected:
    // replacesOwnRecord: a server record of the player's id shows the player's own record;
    // sortsAlways: the view is sorted by score also without the player in it.
    KQEventRankRecords(bool includePlayer, bool replacesOwnRecord, bool sortsAlways)
        : m_bIncludePlayer(includePlayer),
          m_bReplacesOwnRecord(replacesOwnRecord),
          m_bSortsAlways(sortsAlways) {}

    // One element of a reply as a record.
    virtual Record ReadRecord(const Json::Value& element) const {
        Record record;
        record.Parse(element);
        return record;
    }
    // Keeps the player's id; with an id, the records become empty and the version 1.
    void ResetFor(const std::string& playerId) {
        m_strPlayerId = playerId;
        if (!m_strPlayerId.empty()) {
            m_iVersion = 1;
            m_aRecords.clear();
            m_mapIdToIndex.clear();
            RebuildView();
        }
    }
    static void SortByScore(View& view) {
        std::sort(view.begin(), view.end(),
                  [](const Record* a, const Record* b) { return a->m_iScore > b->m_iScore; });
    }

    bool m_bIncludePlayer;
    std::string m_strPlayerId;
    Record m_kPlayer;
    std::vector<Record> m_aRecords;
    std::map<std::string, std::size_t> m_mapIdToIndex;
    View m_aView;

private:
    void RebuildView() {
        m_aView.clear();
        for (const Record& record : m_aRecords) {
            const bool own = m_bReplacesOwnRecord && record.m_strSocialId == m_strPlayerId;
            m_aView.push_back(own ? &m_kPlayer : &record);
        }
        const bool withPlayer = m_bIncludePlayer && !m_strPlayerId.empty();
        if (withPlayer) {
            m_aView.push_back(&m_kPlayer);
        }
        if (withPlayer || m_bSortsAlways) {
            SortByScore(m_aView);
        }
    }

    bool m_bReplacesOwnRecord;
    bool m_bSortsAlways;
    int32_t m_iVersion = 1;
};
