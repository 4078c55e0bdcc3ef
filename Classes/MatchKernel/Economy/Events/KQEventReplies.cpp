/*
 * Holds the small rules the live events share for reading replies, comparing ranks and deciding
 * visibility. The functions keep no state of their own; they work on their arguments, the random
 * source or the current game runtime. Bad or missing input turns into a plain default instead of
 * an error.
 */
#include "KQEventReplies.h"

#include <algorithm>
#include <utility>

#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

namespace {

// Players see the events from this level on.
constexpr int32_t kVisibleFromLevel = 16;

}  // namespace

int32_t KQEventReplyInt(const Json::Value& value, const char* key, int32_t fallback) {
    // The const member lookup is meant for objects, so other kinds of value are turned away first.
    // A missing key reads as null and gives the fallback, as do the text "7" and 3000000000, which
    // does not fit an int.
    if (!value.isObject()) {
        return fallback;
    }
    const Json::Value& member = value[key];
    return member.isInt() ? member.asInt() : fallback;
}

bool KQEventReplyBool(const Json::Value& value, const char* key) {
    const Json::Value& member = value.isObject() ? value[key] : Json::Value::nullSingleton();
    if (member.isBool()) {
        return member.asBool();
    }
    // A 2 counts as true and 0.0 as false; the text "true" is not numeric and gives false.
    return member.isNumeric() && member.asDouble() != 0.0;
}

int32_t KQEventClamp(int64_t value) {
    // A difference of 3000000000 becomes 2147483647, where a bare cast would turn it negative.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t KQEventTimeShift() {
    const float fraction = static_cast<float>(KQRandomNext()) * 0x1p-31f;
    // The cast drops the fraction: a draw of 1073741824 gives 0.5, then 15, and a shift of 20.
    return 5 + static_cast<int32_t>(fraction * 30.0f);
}

KQJsonCompletion KQEventGuarded(const std::shared_ptr<bool>& alive,
                                std::function<void(bool ok, const Json::Value& reply)> handler) {
    // Held weakly so that a pending reply does not keep the token alive after its owner has gone.
    std::weak_ptr<bool> token = alive;
    return [token, handler = std::move(handler)](bool ok, const Json::Value& reply) {
        if (token.lock()) {
            handler(ok, reply);
        }
    };
}

int32_t KQEventRankChange(int32_t selfRank, int32_t previousRank) {
    if (selfRank == previousRank) {
        return 0;
    }
    // Rank 0 must be handled before the comparison, where it would pass for the best rank: going
    // from 5 to 0 is a loss, yet 0 < 5 would report 1. A move from 8 to 3 gives 1.
    if (selfRank == 0) {
        return -1;
    }
    if (previousRank == 0) {
        return 1;
    }
    return selfRank < previousRank ? 1 : -1;
}

int64_t KQEventServerTime() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime != nullptr ? runtime->GetServerTime() : 0;
}

bool KQEventPlayerCanSee() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQUserData> userData = runtime ? runtime->GetUserData() : nullptr;
    if (userData == nullptr || userData->GetCurrentLevel() < kVisibleFromLevel) {
        return false;
    }
    // The runtime needs no second check, since user data could only come from an existing one.
    const std::shared_ptr<KQAnimation> animation = runtime->GetAnimation();
    return animation == nullptr || animation->getState() == 0;
}
