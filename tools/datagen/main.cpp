// datagen: writes the game's data set (data/ and characters/) into a folder,
// and the desktop icons into another.
//   datagen [--out DIR] [--sheets DIR] [--icons DIR] [--verbose]
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/datagen/data_set.h"
#include "tools/datagen/icon_art.h"

int main(int argc, char** argv)
{
    data_set_options o;
    std::string icons_dir;
    const char* const usage = "usage: datagen [--out DIR] [--sheets DIR] [--icons DIR] [--verbose]\n";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) o.out_dir = argv[++i];
        else if (!std::strcmp(argv[i], "--sheets") && i + 1 < argc) o.sheets_dir = argv[++i];
        else if (!std::strcmp(argv[i], "--icons") && i + 1 < argc) icons_dir = argv[++i];
        else if (!std::strcmp(argv[i], "--verbose")) o.verbose = true;
        else {
            std::fputs(usage, stderr);
            return 2;
        }
    }
    if (o.out_dir.empty() && icons_dir.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (!icons_dir.empty() && !write_icons(icons_dir, o.verbose))
        return 1;
    return o.out_dir.empty() || write_data_set(o) ? 0 : 1;
}
