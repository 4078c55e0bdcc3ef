#pragma once
// The social users of the Google+ manager: a user of the network (the player or a friend)
// and a user rebuilt from the friends cache. Ids carry the prefix "gp"; pictures are kept
// in files named after the id.

#include <string>
#include <utility>

#include "Classes/Social/KQSocialUser.h"
#include "Classes/Social/KQSocialUserCache.h"
#include "Classes/Social/Networks/QorIGooglePlusDelegate.h"

class KQSocialUserBaseGP : public KQSocialUser {
public:
    explicit KQSocialUserBaseGP(std::string photoFile) : m_strPhotoFile(std::move(photoFile)) {}

    std::string GetPhotoPath() const override { return m_strPhotoFile; }

    // "<id>_photo.jpg"; an id that could leave the folder ("/", "\\" or "..") is named by
    // its MD5 instead.
    static std::string PhotoFileName(const std::string& userId);
    // Downloads the address into the file and gives the loaded texture, or null.
    static void DownloadPhoto(const std::string& url, const std::string& fileName,
                              PhotoCompletion completion);

protected:
    engine::Texture* m_pTexture = nullptr;

private:
    std::string m_strPhotoFile;
};

class KQSocialUserGP : public KQSocialUserBaseGP {
public:
    static constexpr const char* kIdPrefix = "gp";

    explicit KQSocialUserGP(const QorGooglePlus_UserInfo& info);

    std::string GetUserID() const override { return m_strId; }
    std::string GetUserName() const override { return m_kInfo.m_strDisplayName; }
    std::string GetUserEmail() const override { return m_kInfo.m_strEmail; }
    bool IsInstalled() const override { return true; }
    // A picture already held is given at once.
    void FetchPhoto(PhotoCompletion completion) override;

    const QorGooglePlus_UserInfo& GetInfo() const { return m_kInfo; }

private:
    QorGooglePlus_UserInfo m_kInfo;
    std::string m_strId;
};

class KQSocialUserCachedItem : public KQSocialUserBaseGP {
public:
    // Loads the picture file of the item's id (the stored photo text is never taken for a
    // path).
    explicit KQSocialUserCachedItem(const KQSocialUserCache::Item& item);

    std::string GetUserID() const override { return m_kItem.m_strId; }
    std::string GetUserName() const override { return m_kItem.m_strName; }
    bool IsInstalled() const override { return m_kItem.m_bInstalled; }
    // The picture loaded at construction, possibly null.
    void FetchPhoto(PhotoCompletion completion) override;

private:
    KQSocialUserCache::Item m_kItem;
};
