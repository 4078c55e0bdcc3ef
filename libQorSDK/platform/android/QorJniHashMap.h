#pragma once
// A java.util.HashMap of texts made from native pairs, put in the order given.

#include <jni.h>

#include <string>
#include <utility>
#include <vector>

// A new local HashMap, or null when the class, its constructor or "put" cannot be had (no
// log line: each caller names the miss its own way).
jobject NewJavaHashMap(JNIEnv* env, const std::vector<std::pair<std::string, std::string>>& pairs);
