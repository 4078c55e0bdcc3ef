#pragma once
// The v1 purchase handler on the desktop: there is no store, so Init only checks that it got
// a database and answers the process-wide result that tests set (true by default).

#include "libQorSDK/core/internal/QorIapHandlerV1.h"

class QorIapHandlerV1Desktop : public qorsdk::QorIapHandlerV1 {
public:
    bool Init(qorsdk::QorDBHandler* database) override;

    // What Init answers from now on, for every desktop handler.
    static void SetInitResult(bool result);
};
