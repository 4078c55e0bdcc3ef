#pragma once
// What the fuzz targets share: silenced logs (a run reads millions of inputs), a scratch
// asset tree and writable folder for the engine, and the tests' reset of the process-wide
// state, so that one input cannot change how the next one is read.
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//       fuzz_support::Reset();
//       KQFileConfig config;
//       config.LoadData(data, static_cast<unsigned>(size));
//       return 0;
//   }

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_support {

// Silences the game's and the engine's log lines.
void QuietLogs();

// Resets every process-wide instance, then points the engine at the scratch asset tree and
// writable folder (emptied), with the logs silenced and the demo deployment settings.
void Reset();

// The full path of a name in the staged demo asset tree, or in the scratch folder (which
// Reset leaves alone outside its asset tree and writable folder).
std::string DemoAsset(const std::string& name);
std::string ScratchFile(const std::string& name);
// The full path of a name in the scratch asset tree.
std::string AssetFile(const std::string& name);
// The demo level file that the build writes for the package ("level_005.bin").
std::string DemoLevelFile(const std::string& name);

// The data package password of the demo deployment settings.
const std::string& PackagePassword();

// Puts the bytes as the writable folder's data package, beside the demo package's description;
// the demo pair is the app's own (in the scratch tree), so the package manager keeps the bytes.
void InstallPackage(const std::string& zipBytes);

// The whole file; a file that cannot be read is a finding (the targets' own seeds).
std::string ReadFile(const std::string& path);
// Writes the bytes to the full path (parent folders created); false when it cannot.
bool WriteFile(const std::string& path, const std::string& bytes);

// The input as a byte string.
inline std::string Bytes(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Stops the run as a finding: the message on stderr, then abort (libFuzzer keeps the input).
[[noreturn]] void Finding(const char* message);

}  // namespace fuzz_support
