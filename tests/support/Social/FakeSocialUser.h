/*
 * Answers identity queries from values fixed at construction and parks photo requests until the
 * test completes them. Running a completion does not change GetPhotoPath, which keeps the
 * constructor's value.
 */
#pragma once
// A social user with fixed fields; its photo is asked for by the test.
//
//   auto friendOne = std::make_shared<FakeSocialUser>("f1", "Ann", true);

#include <string>
#include <utility>
#include <vector>

#include "Classes/Social/KQSocialUser.h"

namespace testing_support {

class FakeSocialUser : public KQSocialUser {
public:
    // With an id alone, the user counts as installed and has an empty name and photo path.
    explicit FakeSocialUser(std::string id, std::string name = "", bool installed = true,
                            std::string photo = "")
        : m_strId(std::move(id)),
          m_strName(std::move(name)),
          m_bInstalled(installed),
          m_strPhoto(std::move(photo)) {}

    std::string GetUserID() const override { return m_strId; }
    std::string GetUserName() const override { return m_strName; }
    void FetchPhoto(PhotoCompletion completion) override {
        // The completion is moved into the list and not called, so a test can answer late, out of
        // order or not at all.
        photoFetches.push_back(std::move(completion));
    }
    bool IsInstalled() const override { return m_bInstalled; }
    std::string GetPhotoPath() const override { return m_strPhoto; }
    bool BlockNotice() const override { return blocksNotices; }

    std::vector<PhotoCompletion> photoFetches;
    // Public and read at each BlockNotice call, so a test can switch it midway.
    bool blocksNotices = false;

private:
    std::string m_strId;
    std::string m_strName;
    bool m_bInstalled;
    std::string m_strPhoto;
};

}  // namespace testing_support
