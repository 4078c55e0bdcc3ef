#pragma once
// The player's fixed A/B group, 0 to 5, derived from the device identifier.

#include <memory>
#include <string>

enum ABGroupType { AB_GROUP_TYPE_0 = 0, AB_GROUP_TYPE_1 = 1 };

class ABTestManager {
public:
    // The manager, made on first use from the device identifier.
    static ABTestManager* GetInstance();
    // Drops the manager, so that the next GetInstance derives the group afresh (tests).
    static void Purge();

    int GetGroupID() const { return m_iGroupId; }
    // Type 0: group mod 2; type 1: (group div 2) mod 3.
    int GetGroupIDOfType(ABGroupType type) const;
    const std::string& GetOpenUDID() const { return m_strOpenUDID; }

    // The group of a device identifier: each character's digit value (0-9, a-z and A-Z as
    // 10-35, anything else its code) folded in as group = (digit + group * 16) mod 6.
    static int GroupOf(const std::string& identifier);

private:
    ABTestManager();

    std::string m_strOpenUDID;
    int m_iGroupId = 0;
    static constexpr int kModulus = 6;
};
