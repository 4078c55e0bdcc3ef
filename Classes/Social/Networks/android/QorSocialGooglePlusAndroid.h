#pragma once
// The Google+ bridge of the phone: requests are static calls of the app's Java class that
// answer whether the request started; the results come back through the entry points of
// QorGooglePlusJni.cpp. Every result, and the failure of a request that did not start,
// reaches the delegate on the render thread at the next drain of the SDK message queue.

#include <functional>

#include "Classes/Social/Networks/QorSocialGooglePlus.h"

class QorSocialGooglePlusAndroid : public QorSocialGooglePlus {
public:
    static constexpr const char* kJavaClass = "com/quorvant/social/google/GooglePlusSocial";

    // From any thread: queues the report for the render thread, where it reaches the
    // delegate set at that time, if any.
    static void Report(std::function<void(QorIGooglePlusDelegate&)> report);

    void SetDelegate(QorIGooglePlusDelegate* delegate) override { m_pDelegate = delegate; }
    bool IsGooglePlusLogined() const override;
    void GooglePlusLogin() override;
    void GooglePlusLogout() override;
    void Unregister() override;
    void GetUserInfo() override;
    void GetFriendsInfo() override;
    // The Java side takes the text first, then the address.
    void ShareToUrl(const std::string& url, const std::string& text,
                    const std::vector<std::string>& recipients) override;

private:
    QorIGooglePlusDelegate* m_pDelegate = nullptr;
};
