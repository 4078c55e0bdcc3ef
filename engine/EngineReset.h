#pragma once
// Test support of the engine: drops every shared instance (and the device's language
// override) so that each test starts afresh.
// The log sink is left as it is (a test's capture owns it).

namespace engine {

void resetForTests();

}  // namespace engine
