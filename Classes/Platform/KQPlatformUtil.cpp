#include "KQPlatformUtil.h"

#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

QorPlatformUtil& Platform() {
    return *QorSDKUtil::getInstance()->GetPlatformUtil();
}

}  // namespace

std::string KQPlatformUtil::GetPackageName() {
    return Platform().GetPackageName();
}

std::string KQPlatformUtil::GetOpenUDID() {
    const std::string androidId = Platform().GetAndroidId();
    return androidId.empty() ? "" : QorCrypto::CalcMD5(androidId);
}

std::string KQPlatformUtil::GetDBPassword() {
    return GetOpenUDID();
}

std::string KQPlatformUtil::GenerateGUID() {
    return Platform().GenerateGUID();
}
