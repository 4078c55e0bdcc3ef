/*
 * Binds a rank list to one player, filling his own record from the player data before the base
 * list is reset for his id.
 */
#include "KQBalloonEventUserRecord.h"

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

void KQBalloonEventUserRecord::Init(const std::string& playerId,
                                    const std::shared_ptr<KQUserData>& userData) {
    // UpdatePlayerFBScore copies this member, so it has to be set first.
    m_strPlayerId = playerId;
    UpdatePlayerFBScore(userData);
    ResetFor(playerId);
}

void KQBalloonEventUserRecord::UpdatePlayerFBScore(const std::shared_ptr<KQUserData>& userData) {
    m_kPlayer.m_strSocialId = m_strPlayerId;
    m_kPlayer.SetBalloonEventScore(userData != nullptr ? userData->GetBalloonEventScore() : 0);
}
