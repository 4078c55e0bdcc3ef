/*
 * Checks that on the desktop even a fully filled share request returns false and logs the reason.
 */
#include "libQorSDK/core/internal/QorNativeShare.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

TEST(QorNativeShareDesktopTest, TheDesktopSharesNothingAndSaysSo) {
    testing_support::LogCapture log;
    EXPECT_FALSE(QorNativeShare::share({"t", "c", "u", "i"}));
    EXPECT_TRUE(log.contains("QorNativeShare::share, the desktop has no share sheet", 2));
}

}  // namespace
