/*
 * Ties the shared event requests to the weekly event type and the default event version, leaving
 * only the server URL to the caller.
 */
#pragma once
// The weekly tournament's requests ("week/...").

#include <string>

#include "Classes/Network/KQBaseEventNetwork.h"

class KQWeekEventNetwork : public KQBaseEventNetwork {
public:
    void Init(const std::string& serverUrl) {
        KQBaseEventNetwork::Init(serverUrl, EVENT_TYPE_WEEKEVENT, kDefaultEventVersion);
    }
};
