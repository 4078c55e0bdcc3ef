#pragma once
// The paging of a live event's world rank list: 10 ranks a page up to rank 100, at most one
// request at a time. A reply is outside input: it is taken only when it holds a "list" array,
// and never more of it than was asked for, so that the list stays within its 100 ranks; a
// page whose list changed meanwhile is dropped.
//
//   int32_t minRank = 0, maxRank = 0;
//   if (pages.StartPage(held, minRank, maxRank)) network.GetRankList(..., minRank, maxRank, ...);
//   ... if (auto list = pages.Take(ok, reply, "Week", selfRank, heldNow))
//   world.AppendUserScores(*list);

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <optional>

class KQEventWorldPages {
public:
    static constexpr int32_t kRankPage = 10;
    static constexpr int32_t kMaxRank = 100;

    bool InFlight() const { return m_bInFlight; }
    bool HasNoFurtherPage() const { return m_bNoFurtherPage; }

    // The next page after the entries held (ranks held + 1 to held + 10, at most 100): false,
    // starting nothing, while a request is in flight or the list is full.
    bool StartPage(std::size_t held, int32_t& minRank, int32_t& maxRank);
    // Ranks 1 to 100 anew: false while a request is in flight.
    bool StartRefresh();
    // A range asked for by a caller: false while a request is in flight.
    bool StartQuery();
    // A caller's reply arrived.
    void EndQuery() { m_bInFlight = false; }

    // The list of the reply to the request started last, or nothing, logged ("<event>:
    // UpdateWorldRecord ..."), for a failure, a page whose list no longer holds the entries it
    // was asked after (heldNow), or a reply without a list. Takes the self rank when the
    // reply has one and notes whether a further page may exist.
    std::optional<Json::Value> Take(bool ok, const Json::Value& reply, const char* event,
                                    std::size_t heldNow, int32_t& selfRank);

private:
    bool m_bInFlight = false;
    bool m_bNoFurtherPage = false;
    bool m_bRefresh = false;
    std::size_t m_iHeld = 0;
    std::size_t m_iRequested = 0;
};
