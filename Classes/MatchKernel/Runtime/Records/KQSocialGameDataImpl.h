#pragma once
// The friends' game data: the player's and each playing friend's record, refreshed on every
// "user/query" reply and stored as received in GAMEDATA record 5. Every refresh is announced
// on the changed signal. Main thread only.

#include <boost/signals2/signal.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Core/IGameSession.h"
#include "Classes/MatchKernel/Runtime/Records/KQFriendGameData.h"
#include "Classes/Social/KQSocialGameData.h"

class KQLevelLogic;

class KQSocialGameDataImpl : public KQSocialGameData,
                             public IGameSession,
                             public std::enable_shared_from_this<KQSocialGameDataImpl> {
public:
    using ChangedSignal = boost::signals2::signal<void(std::shared_ptr<KQSocialGameDataImpl>)>;
    using LevelLogicSource = std::function<std::shared_ptr<KQLevelLogic>()>;

    // The level logic gives the records' stars (none: no stars).
    explicit KQSocialGameDataImpl(LevelLogicSource levelLogic);

    void Init(const std::string& socialUserId, std::shared_ptr<KQUserData> userData) override;
    // Forgets the player's id and empties the stored copy; the records stay until the next
    // refresh.
    void onGameLogout() override;
    void onUpdateUserScores(const Json::Value& reply) override;
    void FetchFacebookUserScores(bool ok, const Json::Value& reply) override;
    void UpdatePlayerFBScore(const std::shared_ptr<KQUserDataBase>& userData) override;
    void OnSessionCleared() override;

    // Replaces the friends' records by the server's list (the player's own record comes from
    // the player data only).
    void UpdateUserScores(const Json::Value& list);
    void SaveSocialGameData(const Json::Value& list);
    // The stored list; an empty list when none is stored or it does not read as one.
    Json::Value LoadSocialGameData() const;
    void ClearLocalGameData();

    // Queries; all empty while no player is known.
    // Friends whose current level is at most the level, in store order.
    std::vector<const KQFRIEND_GAME_DATA*> GetSocialUserDataUnderLevel(int32_t level) const;
    // Friends with a score of the level and the player with a non-zero one, highest first.
    std::vector<const KQFRIEND_GAME_DATA*> GetSocialUserDataByLevel(int32_t level) const;
    // Friends and the player, lowest current level first.
    std::vector<const KQFRIEND_GAME_DATA*> GetSocialUserDataByProgress() const;
    // The player's record for the player's id, a friend's record, else null.
    const KQFRIEND_GAME_DATA* GetUserScore(const std::string& socialId) const;
    // -1 when there is no record.
    int32_t GetFriendAvatarFrame(const std::string& socialId) const override;
    int32_t GetFriendCount() const override { return static_cast<int32_t>(m_aFriends.size()); }
    // Connected to the changed signal.
    void SetOnUserScoreUpdated(std::function<void(KQSocialGameData&)> callback) override;

    ChangedSignal& GetChangedSignal() { return m_kChanged; }

private:
    std::shared_ptr<KQLevelLogic> LevelLogic() const;

    LevelLogicSource m_kLevelLogic;
    ChangedSignal m_kChanged;
    std::string m_strPlayerId;
    KQFRIEND_GAME_DATA m_kPlayer;
    std::vector<KQFRIEND_GAME_DATA> m_aFriends;
    std::map<std::string, size_t> m_kIndex;
};
