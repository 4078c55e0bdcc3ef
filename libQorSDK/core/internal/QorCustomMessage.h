#pragma once
// A message that runs one function; an empty function does nothing. Unique code 0.

#include <functional>

#include "IQorMessage.h"

class QorCustomMessage : public IQorMessage {
public:
    explicit QorCustomMessage(std::function<void()> function);
    void Handle() override;

private:
    std::function<void()> m_kFunction;
};
