#pragma once
// The one log function of the system.
// Levels: 0 and 1 informational (1 marks a warning), 2 error. Lines go to the redirect
// function when one is set, else to stdout (0, 1) or stderr (2); other levels reach no
// stream. Every line also goes to the SDK's platform log. Lines are cut at 16,383 bytes.

#include <cstdarg>

using QorLogRedirect = void (*)(int level, const char* text);

// Returns the length the full formatted text would have had.
int QorLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
int QorLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
int _PrintLog(int level, const char* format, va_list arguments)
    __attribute__((format(printf, 2, 0)));

// Sets, or with null clears, the process-wide redirect; returns the function given.
QorLogRedirect QorRedirectLog(QorLogRedirect redirect);
