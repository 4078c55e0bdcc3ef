#pragma once
// Runs a function when it leaves its scope, also by an early return, unless dismissed.
//
//   ScopeGuard guard([this] { OnDataUpdated(); });
//   if (unchanged) { guard.m_bDismissed = true; return; }

#include <functional>
#include <utility>

class ScopeGuard {
public:
    explicit ScopeGuard(std::function<void()> function) : m_function(std::move(function)) {}
    ~ScopeGuard() {
        if (!m_bDismissed) {
            m_function();
        }
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    bool m_bDismissed = false;

private:
    std::function<void()> m_function;
};
