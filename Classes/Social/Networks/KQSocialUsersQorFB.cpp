/*
 * Turns three kinds of Facebook record (a profile, a friend or invitable friend, a cached item)
 * into social users that share one way of getting a photo. The base class keeps the photo address
 * taken from the record, and FetchPhoto chooses by it: an address is downloaded through
 * KQGameNetwork, while an empty one passes the user's id to the manager.
 */
#include "KQSocialUsersQorFB.h"

#include <utility>

#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Social/KQSocialManager.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/QorCrypto.h"

// The manager is kept as a raw pointer and used when the address is empty, so it must outlive the
// user.
KQSocialUserBaseQorFB::KQSocialUserBaseQorFB(KQSocialManager* manager, std::string photoPath)
    : m_pManager(manager), m_strPhotoPath(std::move(photoPath)) {}

void KQSocialUserBaseQorFB::FetchPhoto(PhotoCompletion completion) {
    if (m_strPhotoPath.empty()) {
        m_pManager->FetchStrangerPhoto(GetUserID(), std::move(completion));
        return;
    }
    DownloadPhoto(m_strPhotoPath, std::move(completion));
}

void KQSocialUserBaseQorFB::DownloadPhoto(const std::string& url, PhotoCompletion completion) {
    // The file is named by the address's digest: remote text never becomes a path.
    KQGameNetwork::DownloadImage(
        url, QorCrypto::CalcMD5(url), "",
        [completion = std::move(completion)](bool ok, const std::string& path, const std::string&) {
            // A failed download reaches the completion as null without touching the texture cache;
            // an empty completion skips the load as well.
            if (completion) {
                completion(ok ? engine::TextureCache::shared().load(path) : nullptr);
            }
        },
        false);
}

KQSocialUserQorFB::KQSocialUserQorFB(KQSocialManager* manager, const QorSocialUserInfo& profile)
    : KQSocialUserBaseQorFB(manager, profile.m_strPicUrl), m_kProfile(profile) {}

KQSocialFriendQorFB::KQSocialFriendQorFB(KQSocialManager* manager,
                                         const QorSocialBasicUserInfo& info)
    : KQSocialUserBaseQorFB(manager, info.m_strPicUrl),
      m_strId(info.m_strId),
      m_strName(info.m_strName),
      m_bInstalled(info.m_bInstalled) {}

// An invite record carries no installed flag, so the friend counts as not installed.
KQSocialFriendQorFB::KQSocialFriendQorFB(KQSocialManager* manager,
                                         const QorFacebookInviteInfo& info)
    : KQSocialUserBaseQorFB(manager, info.m_strPicUrl),
      m_strId(info.m_strId),
      m_strName(info.m_strName),
      m_bInstalled(false) {}

KQSocialUserCachedItemQorFB::KQSocialUserCachedItemQorFB(KQSocialManager* manager,
                                                         const KQSocialUserCache::Item& item)
    : KQSocialUserBaseQorFB(manager, item.m_strPhoto), m_kItem(item) {}
