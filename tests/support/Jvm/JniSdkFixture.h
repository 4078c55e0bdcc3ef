#pragma once
// A test in the JNI test program with the SDK facade initialised for the v1 purchase handler
// over a fresh writable folder (so the SDK database is a new file), the stand-ins' journal
// cleared and the game's side played by a FakeSdkListener; the facade is reset afterwards.

#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/Jvm/JavaVm.h"
#include "support/Runtime/FakeSdkListener.h"
#include "support/TempDir.h"

namespace testing_support {

class JniSdkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::shared().setWritablePath(m_dir.path().string());
        JavaJournal::Reset();
        QorSDKUtil::ResetForTests();
        ASSERT_TRUE(QorSDKUtil::getInstance()->Init(&m_listener, true));
        JavaJournal::Take();
    }
    void TearDown() override { QorSDKUtil::ResetForTests(); }

    TempDir m_dir;
    LocalFrame m_frame{64};
    FakeSdkListener m_listener;
};

}  // namespace testing_support
