/*
 * Creates the waiting overlay; its touch priority and order come from the constructor.
 */
#include "Classes/View/Dialogs/KQWaitingLayer.h"

KQWaitingLayer* KQWaitingLayer::create() {
    return initialised(new KQWaitingLayer);
}
