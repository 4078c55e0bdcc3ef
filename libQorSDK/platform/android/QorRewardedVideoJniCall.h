#pragma once
// The rewarded-video providers' calls into Java: a static method of no arguments; a missing
// one is logged as "Can not find the function \"<method>\" in <operation>" and not called.

#include <string>

// The boolean the method answers; false when it is missing or raises.
bool CallRewardedVideoReady(const std::string& className, const char* method,
                            const char* operation);
void CallRewardedVideoVoid(const std::string& className, const char* method, const char* operation);
