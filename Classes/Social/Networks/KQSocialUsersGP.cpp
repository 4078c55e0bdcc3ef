/*
 * Supplies pictures for Google+ users in two ways: a live user downloads from its profile's
 * address, while a cached one reads a local file once at construction. Both derive the file name
 * from the id through PhotoFileName.
 */
#include "KQSocialUsersGP.h"

#include <utility>

#include "Classes/Network/KQGameNetwork.h"
#include "engine/FileUtils.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/QorCrypto.h"

std::string KQSocialUserBaseGP::PhotoFileName(const std::string& userId) {
    // An empty id is hashed too, so the name never starts at the suffix. Id "gp12" gives
    // "gp12_photo.jpg".
    const bool unsafe = userId.empty() || userId.find('/') != std::string::npos ||
                        userId.find('\\') != std::string::npos ||
                        userId.find("..") != std::string::npos;
    return (unsafe ? QorCrypto::CalcMD5(userId) : userId) + "_photo.jpg";
}

void KQSocialUserBaseGP::DownloadPhoto(const std::string& url, const std::string& fileName,
                                       PhotoCompletion completion) {
    KQGameNetwork::DownloadImage(
        url, fileName, "",
        [completion = std::move(completion)](bool ok, const std::string& path, const std::string&) {
            if (completion) {
                // A failed download still calls the completion, with null, so the caller is not
                // left waiting.
                completion(ok ? engine::TextureCache::shared().load(path) : nullptr);
            }
        },
        false);
}

KQSocialUserGP::KQSocialUserGP(const QorGooglePlus_UserInfo& info)
    : KQSocialUserBaseGP(PhotoFileName(kIdPrefix + info.m_strUserId)),
      m_kInfo(info),
      m_strId(kIdPrefix + info.m_strUserId) {}

void KQSocialUserGP::FetchPhoto(PhotoCompletion completion) {
    if (m_pTexture != nullptr) {
        if (completion) {
            completion(m_pTexture);
        }
        return;
    }
    // The user may be dropped from the friends list before the picture arrives.
    DownloadPhoto(m_kInfo.m_strImage, GetPhotoPath(), std::move(completion));
}

KQSocialUserCachedItem::KQSocialUserCachedItem(const KQSocialUserCache::Item& item)
    : KQSocialUserBaseGP(PhotoFileName(item.m_strId)), m_kItem(item) {
    // GetPhotoPath is a bare file name and needs the writable folder in front. If no file exists,
    // the texture stays null and FetchPhoto reports that.
    const std::string path = engine::FileUtils::shared().writablePath() + GetPhotoPath();
    if (engine::FileUtils::shared().exists(path)) {
        m_pTexture = engine::TextureCache::shared().load(path);
    }
}

void KQSocialUserCachedItem::FetchPhoto(PhotoCompletion completion) {
    if (completion) {
        completion(m_pTexture);
    }
}
