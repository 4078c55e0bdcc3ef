/*
 * Tracks the one world rank request that may be running and filters its reply. A Start method
 * claims the in-flight flag, and Take or EndQuery releases it. StartPage and StartRefresh also
 * record what was asked for, which Take uses to judge the reply.
 */
#include "KQEventWorldPages.h"

#include "libQorSDK/core/internal/QorLog.h"

bool KQEventWorldPages::StartPage(std::size_t held, int32_t& minRank, int32_t& maxRank) {
    if (m_bInFlight) {
        return false;
    }
    // With 20 held this asks for ranks 21 to 30; with 95 held, for 96 to 100, which is 5 entries.
    // At 100 held nothing is left, and the outputs stay untouched.
    const std::size_t upper = held + kRankPage >= kMaxRank ? kMaxRank : held + kRankPage;
    if (upper <= held) {
        return false;
    }
    m_bInFlight = true;
    m_bRefresh = false;
    m_iHeld = held;
    m_iRequested = upper - held;
    minRank = static_cast<int32_t>(held + 1);
    maxRank = static_cast<int32_t>(upper);
    return true;
}

bool KQEventWorldPages::StartRefresh() {
    if (m_bInFlight) {
        return false;
    }
    m_bInFlight = true;
    m_bNoFurtherPage = false;
    m_bRefresh = true;
    m_iHeld = 0;
    m_iRequested = kMaxRank;
    return true;
}

// Records no size or position, so its reply belongs to EndQuery; Take would measure it against an
// earlier request.
bool KQEventWorldPages::StartQuery() {
    if (m_bInFlight) {
        return false;
    }
    m_bInFlight = true;
    return true;
}

std::optional<Json::Value> KQEventWorldPages::Take(bool ok, const Json::Value& reply,
                                                   const char* event, std::size_t heldNow,
                                                   int32_t& selfRank) {
    // Released before any check, so that a rejected reply does not block later requests.
    m_bInFlight = false;
    if (!ok || !reply.isObject()) {
        QorLog(2, "%s: UpdateWorldRecord failed!", event);
        return std::nullopt;
    }
    // A page asked for after 20 entries would land in the wrong place if the list now holds 30. A
    // refresh starts from rank 1, so it skips this test.
    if (!m_bRefresh && heldNow != m_iHeld) {
        QorLog(2, "%s: UpdateWorldRecord inconsistant!", event);
        return std::nullopt;
    }
    const Json::Value& list = reply["list"];
    if (!list.isArray()) {
        QorLog(2, "%s: UpdateWorldRecord failed! (the reply holds no list)", event);
        return std::nullopt;
    }
    if (reply["selfRank"].isInt()) {
        selfRank = reply["selfRank"].asInt();
    }
    // Compared before trimming: 7 entries for 10 requested means the list has ended, while 10 or
    // more leaves a further page possible.
    m_bNoFurtherPage = list.size() < m_iRequested;
    Json::Value page(Json::arrayValue);
    for (Json::ArrayIndex index = 0; index < list.size() && index < m_iRequested; ++index) {
        page.append(list[index]);
    }
    return page;
}
