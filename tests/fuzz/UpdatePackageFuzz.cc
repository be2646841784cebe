// Any bytes as a downloaded resource package: the unpacker must not crash, and whatever it
// writes stays inside its own folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/UpdatePackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    engine::Log::setLevel(engine::LogLevel::Off);
    static const fs::path work =
        fs::temp_directory_path() / ("zephrak-fuzz-package-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    std::ofstream(work / "package.zip", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    engine::unpackPackage((work / "package.zip").string(), (work / "out").string(), {.maxBytes = 1 << 20});
    for (const auto& entry : fs::directory_iterator(work))
        if (entry.path().filename() != "package.zip" && entry.path().filename() != "out") std::abort();
    fs::remove_all(work);
    return 0;
}
