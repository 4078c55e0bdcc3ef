#pragma once
// Account records of any users by id, for the lifetime of a social manager; missing ones are
// fetched from the game server ("userinfo/get").

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Social/KQSocialUserInfo.h"

class KQSocialUserInfoCache {
public:
    using RecordsCompletion =
        std::function<void(bool ok, const std::vector<KQSocialUserInfo>& records)>;
    using RecordCompletion = std::function<void(bool ok, std::shared_ptr<KQSocialUserInfo>)>;
    using StrangersCompletion = std::function<void(const std::vector<KQSocialUserInfo>& records)>;

    bool HasSocialUserInfo(const std::string& id) const;
    // The record of the id; an empty one is made when missing.
    KQSocialUserInfo& GetSocialUserInfo(const std::string& id);
    void PutSocialUserInfo(const std::string& id, const KQSocialUserInfo& record);
    void Clear();

    // The records of the ids: the cached ones at once when none is missing, else the fetched
    // ones (kept) followed by the cached ones. (false, none) without ids or on failure.
    void LoadSocialUserInfoCachePriority(const std::vector<std::string>& ids,
                                         RecordsCompletion completion);
    // One record: (true, record) or (false, null).
    void FetchStranger(const std::string& id, RecordCompletion completion);
    // Whatever records came back, none on failure.
    void FetchStrangers(const std::vector<std::string>& ids, StrangersCompletion completion);

private:
    // Answers that arrive after the cache is gone are dropped.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
    std::map<std::string, KQSocialUserInfo> m_kRecords;
};
