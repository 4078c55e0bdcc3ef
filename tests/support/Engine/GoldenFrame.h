#pragma once
// A frame read back from the window against its golden PNG: the same when at most 0.5% of its
// pixels differ by more than 16 in a channel. A changed or missing frame fails the test and
// is written beside the golden one as NAME.new.png for review (copy it over the old one once
// it looks right); a matching frame removes a stale NAME.new.png.

#include <string>

#include "engine/window/FramePicture.h"

namespace testing_support {

// `directory` holds NAME.png.
void ExpectGoldenFrame(const engine::FramePicture& frame, const std::string& directory,
                       const std::string& name);

}  // namespace testing_support
