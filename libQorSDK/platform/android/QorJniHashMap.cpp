/*
 * Looks up the class, its put method and its constructor, then fills a new map pair by pair.
 * Whoever receives the map owns its local reference.
 */
#include "QorJniHashMap.h"

#include "QorJNIObjectRAII.h"
#include "QorJniHelper.h"

jobject NewJavaHashMap(JNIEnv* env, const std::vector<std::pair<std::string, std::string>>& pairs) {
    jclass mapClass = env->FindClass("java/util/HashMap");
    if (QorJniHelper::dropException(env) || !mapClass) {
        return nullptr;
    }
    QorJNIObjectRAII classGuard(env, mapClass);
    jmethodID put = env->GetMethodID(mapClass, "put",
                                     "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    if (QorJniHelper::dropException(env) || !put) {
        return nullptr;
    }
    jmethodID init = env->GetMethodID(mapClass, "<init>", "()V");
    if (QorJniHelper::dropException(env) || !init) {
        return nullptr;
    }
    jobject map = env->NewObject(mapClass, init);
    if (QorJniHelper::clearException(env, "NewJavaHashMap") || !map) {
        return nullptr;
    }
    for (const auto& [key, value] : pairs) {
        QorJNIObjectRAII javaKey(env, QorJniHelper::newString(env, key));
        QorJNIObjectRAII javaValue(env, QorJniHelper::newString(env, value));
        // Java's put answers the value formerly stored under the key. A repeated key therefore
        // keeps its last value, and the old one comes back as one more local reference to release
        // in this pass.
        QorJNIObjectRAII previous(env,
                                  env->CallObjectMethod(map, put, javaKey.get(), javaValue.get()));
        if (QorJniHelper::clearException(env, "HashMap.put")) {
            // One failed put gives up the whole map, so a caller never gets a partly filled one.
            env->DeleteLocalRef(map);
            return nullptr;
        }
    }
    return map;
}
