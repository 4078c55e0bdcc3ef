/*
 * Sets up the shared event requests under the balloon name, which leaves out the keys marked
 * "week".
 */
#pragma once
// The balloon event's requests ("balloon/...").

#include <string>

#include "Classes/Network/KQBaseEventNetwork.h"

class KQBalloonEventNetwork : public KQBaseEventNetwork {
public:
    void Init(const std::string& serverUrl) {
        KQBaseEventNetwork::Init(serverUrl, EVENT_TYPE_BALLOONEVENT, kDefaultEventVersion);
    }
};
