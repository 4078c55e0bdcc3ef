/*
 * Stores the text before running the action, so the action already finds it in rollbackErrors().
 */
#include "FakeReportedClientErr.h"

namespace testing_support {

void FakeReportedClientErr::reportRollbackErr(const std::string& text) {
    m_rollbackErrors.push_back(text);
    if (m_onReport) {
        m_onReport();
    }
}

}  // namespace testing_support
