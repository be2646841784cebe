// sfxgen: synthesises every sound effect and music loop of the game into one directory of
// Ogg Vorbis files. Usage: sfxgen [--verbose] <output directory>
// It says nothing unless a file fails; --verbose prints the loudness table of every file, for
// whoever tunes the mix (the build never asks for it).
#include <iostream>
#include <string_view>

#include "tools/sfxgen/Generator.h"

int main(int argc, char** argv) {
    bool verbose = false;
    const char* directory = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--verbose") {
            verbose = true;
        } else if (!directory && !arg.starts_with("--")) {
            directory = argv[i];
        } else {
            directory = nullptr;
            break;
        }
    }
    if (!directory) {
        std::cerr << "usage: sfxgen [--verbose] <output directory>\n";
        return 2;
    }
    return sfxgen::generateAll(directory, verbose ? std::cout : std::cerr, verbose) ? 0 : 1;
}
