#pragma once
// A Google+ bridge that records each call as a line; the test answers through the delegate
// it was given, as the SDK would.

#include <string>
#include <vector>

#include "Classes/Social/Networks/QorSocialGooglePlus.h"

namespace testing_support {

class FakeGooglePlusBridge : public QorSocialGooglePlus {
public:
    void SetDelegate(QorIGooglePlusDelegate* newDelegate) override { delegate = newDelegate; }
    bool IsGooglePlusLogined() const override { return loggedIn; }
    void GooglePlusLogin() override { calls.push_back("GooglePlusLogin"); }
    void GooglePlusLogout() override { calls.push_back("GooglePlusLogout"); }
    void Unregister() override { calls.push_back("Unregister"); }
    void GetUserInfo() override { calls.push_back("GetUserInfo"); }
    void GetFriendsInfo() override { calls.push_back("GetFriendsInfo"); }
    // "ShareToUrl <url> | <text> |<recipients>".
    void ShareToUrl(const std::string& url, const std::string& text,
                    const std::vector<std::string>& recipients) override {
        std::string line = "ShareToUrl " + url + " | " + text + " |";
        for (const std::string& id : recipients) {
            line += " " + id;
        }
        calls.push_back(line);
    }

    QorIGooglePlusDelegate* delegate = nullptr;
    bool loggedIn = false;
    std::vector<std::string> calls;
};

}  // namespace testing_support
