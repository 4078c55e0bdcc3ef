/*
 * Runs the stored function on each Call, testing first because calling an empty std::function
 * throws.
 */
#include "QorFunctionCaller.h"

#include <utility>

QorFunctionCaller::QorFunctionCaller(std::function<void()> function)
    : m_kFunction(std::move(function)) {}

void QorFunctionCaller::Call(float) {
    if (m_kFunction) {
        m_kFunction();
    }
}
