/*
 * Holds a function until Handle, whose check keeps an empty one from throwing.
 */
#include "QorCustomMessage.h"

#include <utility>

QorCustomMessage::QorCustomMessage(std::function<void()> function)
    : m_kFunction(std::move(function)) {}

void QorCustomMessage::Handle() {
    if (m_kFunction) {
        m_kFunction();
    }
}
