#pragma once
// The SDK's own database, "data_qorsdk.db", keyed with the device's unique user id; the
// purchase handler keeps its records there. One backend per platform (CMake).
//
// The phone's backend is the encrypted database with its record table (QorDBHandlerAndroid);
// the desktop backend, for now, only checks the key and answers, without a file.

#include <memory>
#include <string>

namespace qorsdk {

class QorDBHandler {
public:
    virtual ~QorDBHandler() = default;
    // Opens the database with the key; false (logged) on any failure, an empty key included.
    virtual bool Init(const std::string& key) = 0;

    static std::unique_ptr<QorDBHandler> CreateDBHandler();
};

}  // namespace qorsdk
