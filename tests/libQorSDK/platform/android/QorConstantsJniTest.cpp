/*
 * Calls static getters on the Java classes and compares their results with literal values written
 * here. Each test walks a table: one for integers, spread over three Java classes, and one for
 * texts, all from the constants class. A row that differs does not stop the loop, so one run
 * reports every mismatch.
 */
#include <gtest/gtest.h>

#include "support/Jvm/JavaVm.h"

namespace {

using testing_support::JavaVm;

constexpr const char* kConstants = "com/quorvant/qorsdk/QorConstants";

TEST(QorConstantsJniTest, TheJavaSideReadsTheSharedNumbers) {
    struct Case {
        const char* className;
        const char* method;
        int value;
    };
    // The expected numbers are spelled out instead of taken from a native constant, so a changed
    // value fails here even if both sides agree on it.
    const Case cases[] = {
        {kConstants, "getAdchannelWeightAdmob", 100},
        {kConstants, "getAdchannelWeightChartboost", 0},
        {kConstants, "getAdchannelWeightDefault", 0},
        {kConstants, "getDefaultValueDelayToNextCache", 5},
        {kConstants, "getDefaultValueTryCacheTimes", 2},
        {kConstants, "getInvalidAdFlag", -1},
        {"com/quorvant/types/QOR_AD_SHOW_RESULTS", "getValueOfAdShowSucceed", 0},
        {"com/quorvant/types/QOR_AD_SHOW_RESULTS", "getValueOfAdNotReady", 1},
        {"com/quorvant/types/QOR_AD_SHOW_RESULTS", "getValueOfAdShowFailed", 2},
        {"com/quorvant/types/ADMOB_CACHE_STRATEGY", "getValueOfAdmobCacheStrategySync", 0},
        {"com/quorvant/types/ADMOB_CACHE_STRATEGY", "getValueOfAdmobCacheStrategyAsync", 1},
        {"com/quorvant/types/ADMOB_CACHE_STRATEGY", "getValueOfAdmobCacheStrategySyncUntilAllDone",
         2},
        {"com/quorvant/types/ADMOB_CACHE_STRATEGY", "getValueOfAdmobCacheStrategyAsyncOnceAsWhole",
         3},
        {"com/quorvant/types/ADMOB_CACHE_STRATEGY", "getValueOfAdmobCacheStrategyAsyncWithConfig",
         4},
    };
    for (const Case& c : cases) {
        // The signature "()I" is part of the lookup, so a getter that takes arguments or returns
        // another type is not found. The method name is printed because two bare numbers would not
        // tell which row failed.
        EXPECT_EQ(JavaVm::CallStaticInt(c.className, c.method, "()I"), c.value) << c.method;
    }
}

TEST(QorConstantsJniTest, TheJavaSideReadsTheSharedTexts) {
    struct Case {
        const char* method;
        const char* text;
    };
    const Case cases[] = {
        {"getKeyDelayToNextCache", "delayToNextCache"},
        {"getKeyTryCacheTimes", "tryCacheTimes"},
        {"getChartboostCrossPromoteLocation", "Paying-User-Cross-Promotion"},
        {"getChartboostAdmobMediationLocation", "admob-mediation"},
        {"getAdChannelNameInvalid", "channel_invalid"},
        {"getAdChannelNameAdmob", "channel_admob"},
        {"getAdChannelNameChartboost", "channel_chartboost"},
        {"getInvalidAdmobUnitId", "invalidAdmobUnitId"},
    };
    // The getters return Java strings, which are local references, so the frame is opened before
    // the first of them is made.
    testing_support::LocalFrame frame;
    for (const Case& c : cases) {
        EXPECT_EQ(JavaVm::CallStaticText(kConstants, c.method, "()Ljava/lang/String;"), c.text)
            << c.method;
    }
}

}  // namespace
