#pragma once
// The social users of the Facebook manager: the player, a friend, and a user rebuilt from the
// friends cache. Photos are downloaded by their address into a file named by its MD5.

#include <memory>
#include <string>

#include "Classes/Social/KQSocialUser.h"
#include "Classes/Social/KQSocialUserCache.h"
#include "Classes/Social/Networks/QorFacebookDelegate.h"

class KQSocialManager;

class KQSocialUserBaseQorFB : public KQSocialUser {
public:
    KQSocialUserBaseQorFB(KQSocialManager* manager, std::string photoPath);

    // Without a photo address the manager asks the game server for the user's record.
    void FetchPhoto(PhotoCompletion completion) override;
    std::string GetPhotoPath() const override { return m_strPhotoPath; }

    // Downloads the address and gives the loaded texture, or null.
    static void DownloadPhoto(const std::string& url, PhotoCompletion completion);

private:
    KQSocialManager* m_pManager;
    std::string m_strPhotoPath;
};

class KQSocialUserQorFB : public KQSocialUserBaseQorFB {
public:
    KQSocialUserQorFB(KQSocialManager* manager, const QorSocialUserInfo& profile);

    std::string GetUserID() const override { return m_kProfile.m_strId; }
    std::string GetUserName() const override { return m_kProfile.m_strName; }
    std::string GetUserEmail() const override { return m_kProfile.m_strEmail; }
    bool IsInstalled() const override { return true; }

private:
    QorSocialUserInfo m_kProfile;
};

class KQSocialFriendQorFB : public KQSocialUserBaseQorFB {
public:
    KQSocialFriendQorFB(KQSocialManager* manager, const QorSocialBasicUserInfo& info);
    KQSocialFriendQorFB(KQSocialManager* manager, const QorFacebookInviteInfo& info);

    std::string GetUserID() const override { return m_strId; }
    std::string GetUserName() const override { return m_strName; }
    bool IsInstalled() const override { return m_bInstalled; }

private:
    std::string m_strId;
    std::string m_strName;
    bool m_bInstalled;
};

class KQSocialUserCachedItemQorFB : public KQSocialUserBaseQorFB {
public:
    KQSocialUserCachedItemQorFB(KQSocialManager* manager, const KQSocialUserCache::Item& item);

    std::string GetUserID() const override { return m_kItem.m_strId; }
    std::string GetUserName() const override { return m_kItem.m_strName; }
    bool IsInstalled() const override { return m_kItem.m_bInstalled; }

private:
    KQSocialUserCache::Item m_kItem;
};
