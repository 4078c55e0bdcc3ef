// The cross-promotion library's answer with the promotion button's image, from a Java thread;
// the delegate hears it on the render thread.

#include <jni.h>

#include <string>
#include <utility>

#include "QorMarzipan.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/android/QorJniHelper.h"

extern "C" JNIEXPORT void JNICALL
Java_com_quorvant_libmarzipan_Marzipan_GetPromotionButtonImagePathFinished(JNIEnv* env, jclass,
                                                                           jstring path) {
    std::string imagePath =
        QorJniHelper::jstring2string(env, path, "", "GetPromotionButtonImagePathFinished");
    QorSDKUtil::getInstance()->SafeAsyncCall([imagePath = std::move(imagePath)] {
        if (QorMarzipan::m_pDelegate != nullptr) {
            QorMarzipan::m_pDelegate->OnGetToastPromotionButtonImagePathCallback(imagePath);
        }
    });
}
