#pragma once
// The Google+ bridge of the desktop build: there is no Google+ SDK, so every login and share
// fails at once.

#include "Classes/Social/Networks/QorSocialGooglePlus.h"

class QorSocialGooglePlusDesktop : public QorSocialGooglePlus {
public:
    void SetDelegate(QorIGooglePlusDelegate* delegate) override { m_pDelegate = delegate; }
    bool IsGooglePlusLogined() const override { return false; }
    void GooglePlusLogin() override;
    void GooglePlusLogout() override {}
    void Unregister() override;
    void GetUserInfo() override;
    void GetFriendsInfo() override;
    void ShareToUrl(const std::string&, const std::string&,
                    const std::vector<std::string>&) override;

private:
    QorIGooglePlusDelegate* m_pDelegate = nullptr;
};
