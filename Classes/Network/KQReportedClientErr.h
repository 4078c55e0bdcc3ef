#pragma once
// The client error queue of the game-server client, as far as the local database uses it:
// a failed write is reported as a "roll_back" error. The queue stores itself in GAMEDATA
// record 15.

#include <string>

class KQReportedClientErr {
public:
    virtual ~KQReportedClientErr() = default;

    // Queues a client error report of kind "roll_back" with the text, saves and sends the
    // queue.
    virtual void reportRollbackErr(const std::string& text) = 0;
};
