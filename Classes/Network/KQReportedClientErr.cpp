/*
 * Fills in client error records and passes them to the base queue, whose Send asks the server's
 * switch through MaySend.
 */
#include "KQReportedClientErr.h"

std::shared_ptr<KQReportedClientErr> KQReportedClientErr::Create() {
    // make_shared cannot reach the protected constructor; the shared_ptr made here also gives the
    // base's Send its weak pointer.
    return std::shared_ptr<KQReportedClientErr>(new KQReportedClientErr());
}

KQReportedClientErr::KQReportedClientErr()
    : KQReportQueue("KQReportedClientErr", "log/clienterr") {}

void KQReportedClientErr::SetReportSwitch(std::function<bool()> isReport) {
    m_kIsReport = std::move(isReport);
}

bool KQReportedClientErr::isReport() const {
    return m_kIsReport && m_kIsReport();
}

void KQReportedClientErr::reportErr(const std::string& kind, const std::string& message) {
    Json::Value record = NewRecord();
    record["bug"] = kind;
    record["errMsg"] = message;
    Append(std::move(record));
}

void KQReportedClientErr::reportRollbackErr(const std::string& text) {
    reportErr("roll_back", text);
}

bool KQReportedClientErr::MaySend() {
    return isReport();
}
