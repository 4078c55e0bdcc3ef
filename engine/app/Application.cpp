/*
 * Registers the one living Application in a file-level pointer on construction and clears it on
 * destruction, after which another may be made.
 */
#include "Application.h"

#include "engine/EngineFail.h"

namespace engine {

namespace {

Application* g_application = nullptr;

}  // namespace

Application::Application() {
    if (g_application) {
        fail("a second Application while one lives");
    }
    g_application = this;
}

Application::~Application() {
    g_application = nullptr;
}

Application* Application::shared() {
    return g_application;
}

}  // namespace engine
