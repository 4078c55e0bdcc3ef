#pragma once
// The one reset of the process-wide state between tests: every game instance, then the SDK's
// and the engine's (QorResetForTests). test_support resets the lower game libraries itself;
// the puzzle, runtime, game runtime and view libraries, which it may not link, register
// theirs from their own test support, and those run first, the highest layer first. (The
// level library has no process-wide state.)
//
//   static const SharedStateResetRegistrar registrar(SharedStateLayer::Runtime, &ResetRuntime);

namespace testing_support {

enum class SharedStateLayer { Puzzle, Runtime, GameRuntime, View };

// Resets every layer; the caller judges the engine objects still alive.
void ResetSharedState();

// Registers the reset of a layer at static initialisation; one per layer.
class SharedStateResetRegistrar {
public:
    SharedStateResetRegistrar(SharedStateLayer layer, void (*reset)());
};

}  // namespace testing_support
