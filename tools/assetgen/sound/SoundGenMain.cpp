// spectra-soundgen: writes the game's sounds into the folder named on the command line.
#include <cstdio>

#include "tools/assetgen/sound/Sounds.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {  // an option is never taken for the folder
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    return assetgen::writeSounds(argv[1]) ? 0 : 1;
}
