#pragma once
// An engine object holding one function, run by Call; the base of the scheduler's callers
// (QorFrameCaller, QorAsyncCaller). An empty function does nothing.

#include <functional>

#include "engine/Object.h"

class QorFunctionCaller : public engine::Object {
public:
    explicit QorFunctionCaller(std::function<void()> function);
    // dt is the scheduler's and is not used.
    void Call(float dt);

private:
    std::function<void()> m_kFunction;
};
