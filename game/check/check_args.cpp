/*
 * Turns the words of the check mode into report flags and a file name, and prints the error line
 * that stands in for a report. The flags go straight into the shared cmdline array, while the
 * check switch and the file come back by value. The returned file pointer aims into argv, so those
 * strings must outlive it.
 */
#include "game/check/check_args.h"

#include <cstdio>
#include <strings.h>

#include "game/records/game_data.h"

namespace {

bool is(const char* arg, const char* word) { return strcasecmp(arg, word) == 0; }

// The name without its folders; the separators are the file layer's
// ('/', '\\' and ':'), so the game and the checker print the same name.
const char* name_without_folders(const char* path)
{
    // With no separator the whole path is the name; "a/b:c" gives "c", and a path ending in a
    // separator gives an empty name.
    const char* last = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\' || *p == ':')
            last = p + 1;
    }
    return last;
}

}  // namespace

check_args parse_check_args(int argc, char** argv)
{
    check_args a{false, nullptr};
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (is(arg, "-check"))
            a.check = true;
        else if (is(arg, "-jumps"))
            cmdline[CMD_JUMPS] = 1;
        else if (is(arg, "-combos"))
            cmdline[CMD_COMBOS] = 1;
        else if (is(arg, "-sd"))
            cmdline[CMD_SD] = 1;
        else if (is(arg, "-keys"))
            cmdline[CMD_KEYS] = 1;
        else if (is(arg, "-all"))
            cmdline[CMD_JUMPS] = cmdline[CMD_COMBOS] = cmdline[CMD_SD] = cmdline[CMD_KEYS] = 1;
        else if (is(arg, "-tiny"))
            cmdline[CMD_TINY] = 1;
        // An empty argument counts as a file too.
        if (arg[0] != '-')
            a.file = arg;
    }
    return a;
}

void print_check_error(const char* file)
{
    std::printf("<qzrcheck_results status=\"error\">%s</qzrcheck_results>\n",
                xml_escape(file ? name_without_folders(file) : "", 1024).c_str());
    std::fflush(stdout);
}
