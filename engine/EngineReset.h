#pragma once
// Test support of the engine. purgeSharedForTests drops every shared instance (director,
// scene loader registry, notifier, scheduler, base autorelease pool, file utilities, sound
// engine, layers' input hooks, alert log, touch and key dispatchers, text metrics, texture, frame
// and program caches, GL log and state) and the device's language override so that each test starts
// afresh; the caller judges the objects still alive
// (liveObjectCount). resetForTests does the same, then aborts when engine objects are still
// alive, since by then nothing of the engine holds any. The log sink is left as it is (a
// test's capture owns it). Call them with no scoped AutoreleasePool open.

namespace engine {

void purgeSharedForTests();
void resetForTests();

}  // namespace engine
