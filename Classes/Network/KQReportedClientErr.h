#pragma once
// The client error queue of the game-server client, as far as the local database uses it:
// a failed write is reported as a "roll_back" error. The queue stores itself in GAMEDATA
// record 15.

#include <string>

class IStore;

class KQReportedClientErr {
public:
    virtual ~KQReportedClientErr() = default;

    // Loads the queue from the store (not owned); a damaged record starts empty. True.
    virtual bool Init(IStore* store) = 0;

    // Queues a client error report of kind "roll_back" with the text, saves and sends the
    // queue.
    virtual void reportRollbackErr(const std::string& text) = 0;
};
