#pragma once
// The alternative purchase handler, made when the game does not ask for the v1 handler;
// its store flow lives with the platform's purchase bridge.

#include <memory>

namespace qorsdk {

class QorIAPHandler {
public:
    virtual ~QorIAPHandler() = default;

    // The handler of this platform (CMake).
    static std::unique_ptr<QorIAPHandler> createQorIAPHandler();
};

}  // namespace qorsdk
