/*
 * Hashes the device identifier into a group from 0 to 5 once, when the manager is made, and splits
 * that group into a two-way and a three-way choice.
 */
#include "ABTestManager.h"

#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    // The unsigned cast keeps bytes above 127 positive, so the group cannot become negative.
    return static_cast<unsigned char>(c);
}

std::unique_ptr<ABTestManager>& Instance() {
    static std::unique_ptr<ABTestManager> instance;
    return instance;
}

}  // namespace

ABTestManager* ABTestManager::GetInstance() {
    std::unique_ptr<ABTestManager>& instance = Instance();
    if (!instance) {
        instance.reset(new ABTestManager());
    }
    return instance.get();
}

void ABTestManager::Purge() {
    // Pointers from an earlier GetInstance dangle after this.
    Instance().reset();
}

ABTestManager::ABTestManager()
    : m_strOpenUDID(KQPlatformUtil::GetOpenUDID()), m_iGroupId(GroupOf(m_strOpenUDID)) {
    QorLog("group id: %d eee", m_iGroupId);
}

int ABTestManager::GetGroupIDOfType(ABGroupType type) const {
    // Group 5 gives 1 for type 0 and 2 for type 1.
    return type == AB_GROUP_TYPE_0 ? m_iGroupId % 2 : (m_iGroupId / 2) % 3;
}

int ABTestManager::GroupOf(const std::string& identifier) {
    int group = 0;
    for (char c : identifier) {
        // For "1a": 1, then (10 + 1 * 16) % 6 = 2.
        group = (DigitValue(c) + group * 16) % kModulus;
    }
    return group;
}
