#pragma once
// Test support of the SDK: puts every process-wide instance of the SDK back into its first
// state (the facade with its message queue, ad controller and platform utility, the event
// bus, the analytics link and the log redirect), then drops the engine's shared instances
// (engine::purgeSharedForTests). The caller judges the engine objects still alive. Call it
// between tests, with no thread of a test still running.

void QorResetForTests();
