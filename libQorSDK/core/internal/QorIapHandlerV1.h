#pragma once
// The v1 purchase handler; its store flow lives with the platform's purchase bridge.
// Init, with the opened SDK database, answers whether the handler is ready.

#include <memory>

namespace qorsdk {

class QorDBHandler;

class QorIapHandlerV1 {
public:
    virtual ~QorIapHandlerV1() = default;
    virtual bool Init(QorDBHandler* database) = 0;

    // The handler of this platform (CMake).
    static std::unique_ptr<QorIapHandlerV1> CreateIapHandler();
};

}  // namespace qorsdk
