// datagen: writes the game's data set (data/ and characters/) into a folder.
//   datagen --out DIR [--sheets DIR] [--verbose]
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/datagen/data_set.h"

int main(int argc, char** argv)
{
    data_set_options o;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) o.out_dir = argv[++i];
        else if (!std::strcmp(argv[i], "--sheets") && i + 1 < argc) o.sheets_dir = argv[++i];
        else if (!std::strcmp(argv[i], "--verbose")) o.verbose = true;
        else {
            std::fprintf(stderr, "usage: datagen --out DIR [--sheets DIR] [--verbose]\n");
            return 2;
        }
    }
    if (o.out_dir.empty()) {
        std::fprintf(stderr, "usage: datagen --out DIR [--sheets DIR] [--verbose]\n");
        return 2;
    }
    return write_data_set(o) ? 0 : 1;
}
