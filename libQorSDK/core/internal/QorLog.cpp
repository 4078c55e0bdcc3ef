#include "QorLog.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "QorSDKUtil.h"

namespace {

constexpr std::size_t kFormatLimit = 0x4000;

// Set once at start-up, read from any thread.
std::atomic<QorLogRedirect> g_redirect{nullptr};

}  // namespace

int _PrintLog(int level, const char* format, va_list arguments) {
    // Not cleared first: vsnprintf ends the text it writes, and clearing 16 KB cost more than
    // formatting the line.
    char buffer[kFormatLimit + 1];
    const int length = std::vsnprintf(buffer, kFormatLimit, format, arguments);
    if (length < 0) {
        buffer[0] = '\0';
    }

    if (QorLogRedirect redirect = g_redirect.load(std::memory_order_acquire)) {
        redirect(level, buffer);
    } else if (level == 0 || level == 1) {
        std::fprintf(stdout, "%s\n", buffer);
    } else if (level == 2) {
        std::fprintf(stderr, "%s\n", buffer);
    }
    QorSDKUtil::getInstance()->qorNsLog(buffer);
    return length;
}

int QorLog(int level, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = _PrintLog(level, format, arguments);
    va_end(arguments);
    return length;
}

int QorLog(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = _PrintLog(0, format, arguments);
    va_end(arguments);
    return length;
}

QorLogRedirect QorRedirectLog(QorLogRedirect redirect) {
    g_redirect.store(redirect, std::memory_order_release);
    return redirect;
}
