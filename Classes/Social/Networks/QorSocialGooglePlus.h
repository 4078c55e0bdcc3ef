#pragma once
// The Google+ bridge as the Google+ manager drives it: each operation starts a request of
// the Google+ SDK and its result reaches the delegate. GetInstance answers the platform's
// bridge (on the desktop a stand-in without a network).

#include <string>
#include <vector>

#include "Classes/Social/Networks/QorIGooglePlusDelegate.h"

class QorSocialGooglePlus {
public:
    virtual ~QorSocialGooglePlus() = default;

    static QorSocialGooglePlus& GetInstance();

    // Not owned; null stops the callbacks.
    virtual void SetDelegate(QorIGooglePlusDelegate* delegate) = 0;
    virtual bool IsGooglePlusLogined() const = 0;
    virtual void GooglePlusLogin() = 0;
    virtual void GooglePlusLogout() = 0;
    virtual void Unregister() = 0;
    virtual void GetUserInfo() = 0;
    virtual void GetFriendsInfo() = 0;
    // Shares the page address with the text to the people (network ids, without prefix).
    virtual void ShareToUrl(const std::string& url, const std::string& text,
                            const std::vector<std::string>& recipients) = 0;
};
