#pragma once
// The game runtime proper in place, for the view's calls beyond the runtime's port; null
// while none is in place (it is never made from here).

#include <memory>

class KQGameRuntimeImpl;

std::shared_ptr<KQGameRuntimeImpl> KQRunningRuntime();
