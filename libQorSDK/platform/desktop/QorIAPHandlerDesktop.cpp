/*
 * Supplies the desktop purchase handler, which adds nothing to its base class.
 */
#include "QorIAPHandlerDesktop.h"

std::unique_ptr<qorsdk::QorIAPHandler> qorsdk::QorIAPHandler::createQorIAPHandler() {
    return std::make_unique<QorIAPHandlerDesktop>();
}
