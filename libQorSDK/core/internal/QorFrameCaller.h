#pragma once
// The target of QorEngineAdapter::SetupCallbackOnFrame: its function runs every frame,
// without end.

#include "QorFunctionCaller.h"

class QorFrameCaller : public QorFunctionCaller {
public:
    using QorFunctionCaller::QorFunctionCaller;
};
