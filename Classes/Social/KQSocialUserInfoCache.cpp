/*
 * Answers requests for user records from a map, asks KQSocialManager for the ones it lacks and
 * keeps what comes back. FetchStranger and FetchStrangers are narrower forms built on
 * LoadSocialUserInfoCachePriority. A completion runs inside the call when everything is cached and
 * from the reply otherwise, so callers must cope with both.
 */
#include "KQSocialUserInfoCache.h"

#include <utility>

#include "Classes/Social/KQSocialManager.h"
#include "libQorSDK/core/internal/QorLog.h"

bool KQSocialUserInfoCache::HasSocialUserInfo(const std::string& id) const {
    return m_kRecords.count(id) != 0;
}

// The record made for an unknown id counts as cached from then on, so the loading methods return
// it and do not fetch. The reference holds until Clear, as a map does not move its elements.
KQSocialUserInfo& KQSocialUserInfoCache::GetSocialUserInfo(const std::string& id) {
    return m_kRecords[id];
}

void KQSocialUserInfoCache::PutSocialUserInfo(const std::string& id,
                                              const KQSocialUserInfo& record) {
    m_kRecords[id] = record;
}

void KQSocialUserInfoCache::Clear() {
    m_kRecords.clear();
}

void KQSocialUserInfoCache::LoadSocialUserInfoCachePriority(const std::vector<std::string>& ids,
                                                            RecordsCompletion completion) {
    if (!completion) {
        return;
    }
    if (ids.empty()) {
        completion(false, {});
        return;
    }
    std::vector<KQSocialUserInfo> found;
    std::vector<std::string> missing;
    for (const std::string& id : ids) {
        const auto record = m_kRecords.find(id);
        if (record != m_kRecords.end()) {
            found.push_back(record->second);
        } else {
            missing.push_back(id);
        }
    }
    if (missing.empty()) {
        completion(true, found);
        return;
    }
    // The weak pointer lets the reply tell whether the cache still exists without keeping anything
    // alive.
    std::weak_ptr<bool> alive = m_pAlive;
    KQSocialManager::LoadSocialUserInfo(
        missing, [this, alive, found = std::move(found), completion = std::move(completion)](
                     bool ok, const std::vector<KQSocialUserInfo>& fetched) {
            // After a failed fetch the cached records are not delivered either.
            if (!ok) {
                completion(false, {});
                return;
            }
            // Once the cache is gone m_kRecords must not be touched; the completion below still
            // runs.
            if (!alive.expired()) {
                for (const KQSocialUserInfo& record : fetched) {
                    m_kRecords[record.m_strId] = record;
                }
            }
            // For the ids A, B, C with B cached, the fetched A and C come first and B last, so
            // callers match records by m_strId and not by position.
            std::vector<KQSocialUserInfo> records = fetched;
            records.insert(records.end(), found.begin(), found.end());
            completion(true, records);
        });
}

void KQSocialUserInfoCache::FetchStranger(const std::string& id, RecordCompletion completion) {
    // Without an id the completion is not called at all.
    if (!completion || id.empty()) {
        return;
    }
    const auto record = m_kRecords.find(id);
    if (record != m_kRecords.end()) {
        // The caller gets a copy, so changing it leaves the cache as it is.
        completion(true, std::make_shared<KQSocialUserInfo>(record->second));
        return;
    }
    LoadSocialUserInfoCachePriority(
        {id}, [completion = std::move(completion)](bool ok,
                                                   const std::vector<KQSocialUserInfo>& records) {
            if (!ok || records.empty()) {
                completion(false, nullptr);
                return;
            }
            if (records.size() > 1) {
                QorLog(1, "%s:%d, KQSocialUserInfoCache::FetchStranger: %zu records for one id",
                       __FILE__, __LINE__, records.size());
            }
            completion(true, std::make_shared<KQSocialUserInfo>(records.front()));
        });
}

void KQSocialUserInfoCache::FetchStrangers(const std::vector<std::string>& ids,
                                           StrangersCompletion completion) {
    if (!completion || ids.empty()) {
        return;
    }
    // The flag can be ignored, because a failure comes with an empty list.
    LoadSocialUserInfoCachePriority(
        ids, [completion = std::move(completion)](
                 bool, const std::vector<KQSocialUserInfo>& records) { completion(records); });
}
