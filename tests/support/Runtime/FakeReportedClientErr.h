#pragma once
// A client error queue that keeps the texts reported to it and, when asked, runs an action
// in each report (as the real queue saves itself to the database while reporting).
//
//   auto queue = std::make_shared<FakeReportedClientErr>();
//   KQDBHandler::GetInstance()->SetReportedClientErr(queue);

#include <functional>
#include <string>
#include <vector>

#include "Classes/Network/KQReportedClientErr.h"

namespace testing_support {

class FakeReportedClientErr : public KQReportedClientErr {
public:
    void reportRollbackErr(const std::string& text) override;

    const std::vector<std::string>& rollbackErrors() const { return m_rollbackErrors; }
    void setOnReport(std::function<void()> action) { m_onReport = std::move(action); }

private:
    std::vector<std::string> m_rollbackErrors;
    std::function<void()> m_onReport;
};

}  // namespace testing_support
