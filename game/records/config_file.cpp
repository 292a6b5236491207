#include "game/records/config_file.h"

#include "a4/a4_packfile.h"
#include "game/glue/log2file.h"
#include "game/records/directories.h"
#include "game/records/hisc.h"
#include "game/records/options.h"

bool save_config()
{
    log2file("  saving config and scores");
    // A file without all fifteen tables is not written at all: once
    // opened, the file is replaced when it is closed.
    for (const HISC_TABLE* t : hisc_tables) {
        if (!t) {
            log2file("    *** failed");
            return false;
        }
    }
    char path[256];
    get_configfile_path(path, sizeof path);
    // A packfile opened for writing replaces the old file only when every
    // byte reached the disk; a failed write dooms the replacement, and
    // closing then keeps the old file and reports the failure.
    PACKFILE* f = pack_fopen(path, "wp");
    if (!f) {
        log2file("    *** failed");
        return false;
    }
    bool ok = save_options(&options, f);
    for (const HISC_TABLE* t : hisc_tables)
        ok = ok && save_hisc_table(t, f);
    if (pack_fclose(f) != 0)
        ok = false;
    if (!ok)
        log2file("    *** failed");
    return ok;
}

bool load_config()
{
    char path[256];
    get_configfile_path(path, sizeof path);
    PACKFILE* f = pack_fopen(path, "rp");
    if (!f) {
        log2file(" *** failed");
        log2file("Resetting to default config");
        reset_options(&options);
        return false;
    }
    read_config(f);
    pack_fclose(f);
    return true;
}

void read_config(PACKFILE* f)
{
    load_options(&options, f);
    for (HISC_TABLE* t : hisc_tables) {
        if (t && !load_hisc_table(t, f))
            reset_hisc_table(t, "QBT");
    }
}

