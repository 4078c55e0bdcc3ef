/*
 * Alerts go to the log and to one list for the whole process; shown() hands out that live list, so
 * later calls change what its holder sees.
 */
#include "Alert.h"

#include "EngineLog.h"

namespace engine {

namespace {

std::vector<Alert::Shown>& alerts() {
    static std::vector<Alert::Shown> shown;
    return shown;
}

}  // namespace

void Alert::show(const std::string& text, const std::string& title) {
    log(kLogInfo, "Alert: " + title + ": " + text);
    alerts().push_back({text, title});
}

const std::vector<Alert::Shown>& Alert::shown() {
    return alerts();
}

void Alert::clearShown() {
    alerts().clear();
}

}  // namespace engine
