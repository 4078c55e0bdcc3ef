#pragma once
// The alternative purchase handler on the desktop: there is no store, so it does nothing.

#include "libQorSDK/core/purchase/QorIAPHandler.h"

class QorIAPHandlerDesktop : public qorsdk::QorIAPHandler {};
