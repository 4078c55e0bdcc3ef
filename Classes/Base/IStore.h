#pragma once
// One place in the local database that keeps a JSON-persisted object: a GAMEDATA record,
// the progress record of a user, or the event progress record of a user.

#include <string>

class JsonStreaming;

class IStore {
public:
    virtual ~IStore() = default;

    // Writes the streamed object's styled text; false when it could not be written.
    virtual bool Store(const JsonStreaming& object) = 0;
    // The stored JSON text; empty when nothing is stored.
    virtual std::string Retrive() = 0;
};
