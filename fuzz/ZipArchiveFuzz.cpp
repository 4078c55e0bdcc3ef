// The engine's ZIP reader (engine::ZipArchive): the archive opened from memory and from a
// file, every entry read in the clear and with a password.

#include <cstddef>
#include <cstdint>

#include "engine/zip/ZipArchive.h"
#include "fuzz/FuzzSupport.h"

namespace {

void ReadEvery(const engine::ZipArchive& archive) {
    for (const std::string& entry : archive.entries()) {
        archive.has(entry);
        archive.read(entry);
        archive.read(entry, fuzz_support::PackagePassword());
    }
    archive.read("tables/level_table.json", fuzz_support::PackagePassword());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz_support::Bytes(data, size);
    engine::ZipArchive fromMemory;
    if (fromMemory.openBuffer(bytes)) {
        ReadEvery(fromMemory);
    }
    static const std::string path = fuzz_support::ScratchFile("archive.zip");
    engine::ZipArchive fromFile;
    if (fuzz_support::WriteFile(path, bytes) && fromFile.open(path)) {
        ReadEvery(fromFile);
    }
    return 0;
}
