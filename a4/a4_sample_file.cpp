// The file entry points of the sample readers: packfiles underneath, and
// the choice of reader by the file name's extension. They live with the
// packfiles rather than with the mixer, which knows nothing of files.
#include <algorithm>
#include <climits>
#include <cstring>
#include <strings.h>

#include "a4/a4_sample_file.h"

#include "a4/a4_packfile.h"
#include "sound/a4_sound.h"
#include "sound/a4_sound_reader.h"

namespace {

size_t packfile_read(void* ctx, void* dst, size_t n)
{
    auto* f = static_cast<PACKFILE*>(ctx);
    size_t done = 0;
    while (done < n) {
        const int part = static_cast<int>(std::min<size_t>(n - done, INT_MAX / 2));
        const int got = pack_fread(static_cast<char*>(dst) + done, part, f);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
        if (got < part)
            break;
    }
    return done;
}

using reader_fn = SAMPLE* (*)(a4_sound_reader&);

SAMPLE* read_pf(PACKFILE* f, reader_fn read)
{
    if (!f)
        return nullptr;
    a4_sound_reader r{f, packfile_read};
    return read(r);
}

SAMPLE* read_file(const char* filename, reader_fn read)
{
    if (!filename)
        return nullptr;
    PACKFILE* f = pack_fopen(filename, "r");
    if (!f)
        return nullptr;
    SAMPLE* spl = read_pf(f, read);
    pack_fclose(f);
    return spl;
}

// The text after the last '.' that follows the last '/', '\' or ':'.
const char* extension(const char* name)
{
    const char* base = name;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':')
            base = p + 1;
    const char* dot = std::strrchr(base, '.');
    return dot ? dot + 1 : "";
}

}  // namespace

SAMPLE* load_wav_pf(PACKFILE* f) { return read_pf(f, a4_read_wav); }
SAMPLE* load_voc_pf(PACKFILE* f) { return read_pf(f, a4_read_voc); }
SAMPLE* load_wav(const char* filename) { return read_file(filename, a4_read_wav); }
SAMPLE* load_voc(const char* filename) { return read_file(filename, a4_read_voc); }

SAMPLE* load_sample(const char* filename)
{
    if (!filename)
        return nullptr;
    const char* ext = extension(filename);
    if (strcasecmp(ext, "wav") == 0)
        return load_wav(filename);
    if (strcasecmp(ext, "voc") == 0)
        return load_voc(filename);
    return nullptr;
}
