// ovzpack <folder> <out.ovz>: packs a folder of item scripts into "Scripts.ovz" for a CD.
#include "tools/ovzpack/folder_pack.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ovzpack <folder> <out.ovz>\n");
        return 2;
    }
    std::string archive, error;
    if (!PackFolder(argv[1], archive, error)) {
        std::fprintf(stderr, "ovzpack: %s\n", error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(archive.data(), static_cast<std::streamsize>(archive.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "ovzpack: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
