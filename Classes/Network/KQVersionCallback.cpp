/*
 * Checks a version reply's fields, then passes it to one of two handlers shared by the whole
 * process. Handlers must be set before a reply arrives, since a reply without its handler is
 * dropped, not kept for later.
 */
#include "KQVersionCallback.h"

#include "Classes/Network/KQHttpResponse.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

KQVersionCallback::Handlers& Installed() {
    static KQVersionCallback::Handlers handlers;
    return handlers;
}

}  // namespace

void KQVersionCallback::SetHandlers(Handlers handlers) {
    // Both handlers are replaced together, so a field left empty removes the handler set before.
    Installed() = std::move(handlers);
}

void KQVersionCallback::onNetworkResponse(KQHttpClient*, KQHttpResponse* response) {
    if (response == nullptr) {
        QorLog(2, "KQVersionCallback, no response");
        return;
    }
    Json::Value reply;
    if (!response->parseJsonBody(reply)) {
        return;
    }
    // The object test must come first, as looking up a key in another JSON type is an error. A
    // missing key reads as null and fails its type test.
    if (!reply.isObject() || !reply["version"].isInt() || !reply["forced"].isBool() ||
        !reply["url"].isString() || !reply["transfer"].isBool() || !reply["gameid"].isString()) {
        return;
    }
    const Handlers& handlers = Installed();
    // A transfer wins over a new version: "version" and "forced" must be present but are then
    // ignored.
    if (reply["transfer"].asBool()) {
        if (!handlers.onTransfer) {
            QorLog(2, "KQVersionCallback, no transfer handler");
            return;
        }
        handlers.onTransfer(reply["url"].asString(), reply["gameid"].asString());
        return;
    }
    if (!handlers.onNewVersion) {
        QorLog(2, "KQVersionCallback, no new-version handler");
        return;
    }
    handlers.onNewVersion(reply["version"].asInt(), reply["forced"].asBool(),
                          reply["url"].asString());
}
