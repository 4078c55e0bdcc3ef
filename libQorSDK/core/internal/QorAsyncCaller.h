#pragma once
// The target of QorEngineAdapter::AsyncCall: its function runs once, at the scheduler tick
// after it was made. The scheduler holds the only count, so the caller (and the function's
// captures) goes after the run.

#include "QorFunctionCaller.h"

class QorAsyncCaller : public QorFunctionCaller {
public:
    using QorFunctionCaller::QorFunctionCaller;
};
