#pragma once
// The calling thread's JNI environment, attaching a native thread on its first call (it is
// detached when it ends), and a Java string array made from native texts.

#include <jni.h>

#include <string>
#include <vector>

// Stores the environment and answers true; false (logged at level 0) when the VM is missing
// or refuses.
bool getEnv(JNIEnv** env);

// A new local String[] of the texts in order, or null (logged) when it cannot be made.
jobjectArray getJniStringArray(JNIEnv* env, const std::vector<std::string>& texts);
