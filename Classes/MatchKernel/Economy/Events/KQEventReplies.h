#pragma once
// What the live events' logics share in reading the event service's replies and the clock:
// lenient reads of reply members (outside input), replies that do nothing once their logic is
// gone, the rank change, the server time and whether the player may see an event.

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "Classes/Network/KQGameNetworkBackend.h"

// An integer member, or the fallback when it is missing or not an integer.
int32_t KQEventReplyInt(const Json::Value& value, const char* key, int32_t fallback = 0);
// A boolean member: numbers count when not 0, anything else is false.
bool KQEventReplyBool(const Json::Value& value, const char* key);
// A 64-bit time difference held within 32 bits.
int32_t KQEventClamp(int64_t value);
// The random shift of an event's start or end: 5 + (r * 2^-31 * 30) in single precision.
int32_t KQEventTimeShift();

// A completion that calls the handler only while the token lives.
KQJsonCompletion KQEventGuarded(const std::shared_ptr<bool>& alive,
                                std::function<void(bool ok, const Json::Value& reply)> handler);
// 0 unchanged, 1 better (or newly ranked), -1 worse (or no rank any more); rank 0 is none.
int32_t KQEventRankChange(int32_t selfRank, int32_t previousRank);
// The runtime's server time; 0 without a runtime.
int64_t KQEventServerTime();
// The player data exists, the player reached the events' level and no level is on screen.
bool KQEventPlayerCanSee();
