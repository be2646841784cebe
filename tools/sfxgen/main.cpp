// sfxgen: synthesises every sound effect and music loop of the game into one directory of
// Ogg Vorbis files. Usage: sfxgen <output directory>
#include <iostream>

#include "tools/sfxgen/Generator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sfxgen <output directory>\n";
        return 2;
    }
    return sfxgen::generateAll(argv[1], std::cout) ? 0 : 1;
}
