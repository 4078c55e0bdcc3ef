#pragma once
// A rewarded-video provider the test controls, put into the SDK facade's rewarded-video
// slot for the fake's lifetime (the slot is made for "applovin" when empty); the provider
// that was there before comes back at the end.
//
//   testing_support::FakeRewardedVideo video;
//   video.ready = true;
//   EXPECT_TRUE(KQViewManagerImpl::IsRewardedVideoReady());

#include <memory>
#include <utility>

#include "libQorSDK/core/ads/QorRewardedVideoAbstraction.h"
#include "libQorSDK/core/ads/QorRewardedVideoImplementor.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace testing_support {

class FakeRewardedVideo {
public:
    FakeRewardedVideo() {
        QorSDKUtil::getInstance()->SetRewardedVideoAbstraction("applovin");
        auto provider = std::make_unique<Provider>(*this);
        m_pPrevious = slot().SetImplementor(std::move(provider));
    }
    ~FakeRewardedVideo() { slot().SetImplementor(std::move(m_pPrevious)); }
    FakeRewardedVideo(const FakeRewardedVideo&) = delete;
    FakeRewardedVideo& operator=(const FakeRewardedVideo&) = delete;

    bool ready = false;
    int shown = 0;

private:
    class Provider : public QorRewardedVideoImplementor {
    public:
        explicit Provider(FakeRewardedVideo& owner) : m_kOwner(owner) {}
        bool isRewardedVideoReady() override { return m_kOwner.ready; }
        void showRewardedVideo() override { ++m_kOwner.shown; }

    private:
        FakeRewardedVideo& m_kOwner;
    };

    static QorRewardedVideoAbstraction& slot() {
        return *QorSDKUtil::getInstance()->GetRewardedVideoAbstraction();
    }

    std::unique_ptr<QorRewardedVideoImplementor> m_pPrevious;
};

}  // namespace testing_support
