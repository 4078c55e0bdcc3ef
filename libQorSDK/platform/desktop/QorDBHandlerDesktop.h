#pragma once
// The SDK database on the desktop, for now: Init checks the key and answers, opening no file.
// The encrypted database replaces it later.

#include "libQorSDK/core/internal/QorDBHandler.h"

class QorDBHandlerDesktop : public qorsdk::QorDBHandler {
public:
    bool Init(const std::string& key) override;
};
