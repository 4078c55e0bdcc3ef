/*
 * Prints every named value into the assert context first, then stops with the message.
 */
#include "KQRowDefect.h"

#include "libQorSDK/core/internal/QorAssert.h"

void KQRowDefect::Abort(Assert& context) const {
    for (const auto& [name, value] : values) {
        context.print_current_val(value, name);
    }
    AbortWithError(message);
}
