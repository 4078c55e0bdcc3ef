#pragma once
// A social group with fixed id and name; its photo is asked for by the test.
//
//   auto band = std::make_shared<FakeSocialBand>("b1", "Climbers");

#include <string>
#include <utility>
#include <vector>

#include "Classes/Social/KQSocialBand.h"

namespace testing_support {

class FakeSocialBand : public KQSocialBand {
public:
    FakeSocialBand(std::string id, std::string name)
        : m_strId(std::move(id)), m_strName(std::move(name)) {}

    std::string GetBandID() const override { return m_strId; }
    std::string GetBandName() const override { return m_strName; }
    void FetchPhoto(PhotoCompletion completion) override {
        photoFetches.push_back(std::move(completion));
    }

    std::vector<PhotoCompletion> photoFetches;

private:
    std::string m_strId;
    std::string m_strName;
};

}  // namespace testing_support
