#pragma once
// The client error queue: reports of what went wrong on the device ({"guid", "uuid",
// "userid", "time", "bug": the kind, "errMsg", "sequence"}), kept in GAMEDATA record 15 and
// posted to "log/clienterr" (see KQReportQueue). While the server's switch (the login's
// dynamic configuration "report_client_err") is off or unset, reports are stored and then
// dropped unsent.
//
//   auto errors = KQReportedClientErr::Create();
//   errors->Init(&store);
//   errors->reportErr("roll_back", "...");

#include <functional>
#include <memory>
#include <string>

#include "Classes/Network/KQReportQueue.h"

class KQReportedClientErr : public KQReportQueue {
public:
    static std::shared_ptr<KQReportedClientErr> Create();
    ~KQReportedClientErr() override = default;

    // The server's switch, asked at each send.
    void SetReportSwitch(std::function<bool()> isReport);
    bool isReport() const;

    // Queues a report of the kind with the message, saves and sends.
    void reportErr(const std::string& kind, const std::string& message);
    // reportErr("roll_back", text): a write of the local database that failed.
    virtual void reportRollbackErr(const std::string& text);

protected:
    KQReportedClientErr();
    bool MaySend() override;

private:
    std::function<bool()> m_kIsReport;
};
