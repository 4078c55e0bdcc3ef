/*
 * Builds the one tracking listener on the first GetInstance call.
 */
#include "KQTalkingDataTracking.h"

KQTalkingDataTracking* KQTalkingDataTracking::GetInstance() {
    static KQTalkingDataTracking instance;
    return &instance;
}
