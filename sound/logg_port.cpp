// Ogg Vorbis loading through vorbisfile: open from a file or from memory,
// then decode the whole stream into a 16-bit unsigned sample.
#include "sound/logg_port.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// The header's own stdio callbacks are unused statics in every file that
// includes it; the ones below are used instead.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "platform/plat_sdl.h"
#include "sound/a4_sample_alloc.h"

namespace {

// The decoder tells the end of the data from a read error by errno after a
// read of nothing, so a value left over from an unrelated call must not
// survive into it.
size_t file_read(void* dst, size_t size, size_t count, void* f)
{
    errno = 0;
    return std::fread(dst, size, count, static_cast<FILE*>(f));
}

int file_seek(void* f, ogg_int64_t offset, int whence)
{
    return fseeko(static_cast<FILE*>(f), static_cast<off_t>(offset), whence);
}

int file_close(void* f)
{
    return std::fclose(static_cast<FILE*>(f));
}

long file_tell(void* f)
{
    return static_cast<long>(ftello(static_cast<FILE*>(f)));
}

constexpr ov_callbacks file_callbacks = {file_read, file_seek, file_close, file_tell};
constexpr ov_callbacks memory_callbacks = {logg_mem_read, logg_mem_seek, logg_mem_close, logg_mem_tell};

constexpr int decode_buffer_bytes = 65536;

// Decodes the open stream and clears the decoder (which closes its source).
SAMPLE* decode(OggVorbis_File& vf)
{
    struct clear_on_exit {
        OggVorbis_File& vf;
        ~clear_on_exit() { ov_clear(&vf); }
    } clear{vf};

    const vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (!info || total < 0 || total > INT_MAX)
        return nullptr;
    // Interleaved output of more channels would be taken for stereo frames
    // that make no sense; the game ships none.
    if (info->channels < 1 || info->channels > 2)
        return nullptr;
    if (info->rate < 1 || info->rate > INT_MAX)
        return nullptr;
    const int channels = info->channels;
    const int stereo = channels > 1 ? 1 : 0;
    const int rate = static_cast<int>(info->rate);
    const size_t frame_bytes = static_cast<size_t>(channels) * 2;
    const size_t want = static_cast<size_t>(total) * frame_bytes;

    // The total comes from the last page's granule position, which the file
    // sets at will: grow the buffer as frames are decoded instead of
    // allocating the claimed size up front.
    size_t cap = std::min<size_t>(std::max<size_t>(want, 1), size_t{4} << 20);
    auto* pcm = static_cast<uint8_t*>(std::malloc(cap));
    if (!pcm)
        return nullptr;
    size_t have = 0;
    const int big_endian = std::endian::native == std::endian::big ? 1 : 0;
    char buffer[decode_buffer_bytes];
    while (have < want) {
        int link = 0;
        const long got = ov_read(&vf, buffer, decode_buffer_bytes, big_endian, 2, 0, &link);
        if (got <= 0)
            break;
        // A later link with another channel count would be garbled into
        // this one's frames.
        const vorbis_info* li = ov_info(&vf, link);
        if (!li || li->channels != channels)
            break;
        const size_t n = std::min(static_cast<size_t>(got), want - have);
        if (have + n > cap) {
            const size_t grown = std::min(want, std::max(cap * 2, have + n));
            auto* bigger = static_cast<uint8_t*>(std::realloc(pcm, grown));
            if (!bigger) {
                std::free(pcm);
                return nullptr;
            }
            pcm = bigger;
            cap = grown;
        }
        std::memcpy(pcm + have, buffer, n);
        have += n;
    }

    // A stream that ends early or breaks off keeps the whole frames decoded
    // so far: padding to the claimed length would add a full-scale click of
    // zero bytes (not silence in the unsigned format) and let the file choose
    // the allocation.
    const size_t frames = have / frame_bytes;
    if (frames == 0 && total > 0) {
        std::free(pcm);
        return nullptr;
    }
    const size_t bytes = a4_sample_bytes(16, stereo, static_cast<uint32_t>(frames));
    if (bytes != cap) {
        auto* fit = static_cast<uint8_t*>(std::realloc(pcm, bytes));
        if (!fit) {
            std::free(pcm);
            return nullptr;
        }
        pcm = fit;
    }
    SAMPLE* spl = a4_sample_adopt(16, stereo, rate, static_cast<uint32_t>(frames), pcm);
    if (!spl)
        std::free(pcm);
    return spl;
}

}  // namespace

size_t logg_mem_read(void* dst, size_t size, size_t count, void* src)
{
    auto* s = static_cast<logg_memory_source*>(src);
    errno = 0;  // see file_read
    if (s->pos >= s->size || size == 0)
        return 0;
    const uint64_t left = s->size - s->pos;
    // size x count may not fit: compare by division instead.
    const uint64_t n = count > left / size ? left : static_cast<uint64_t>(size) * count;
    std::memcpy(dst, s->data + s->pos, static_cast<size_t>(n));
    s->pos += n;
    return static_cast<size_t>(n);
}

int logg_mem_seek(void* src, int64_t offset, int whence)
{
    auto* s = static_cast<logg_memory_source*>(src);
    int64_t base;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<int64_t>(s->pos); break;
    case SEEK_END: base = static_cast<int64_t>(s->size); break;
    default: return -1;
    }
    // Like a file: a target before the start fails, one past the end is
    // taken (reads there return nothing). Failing the latter sends the
    // decoder down an error path that loses memory of its own.
    if (offset < 0 ? base + offset < 0 : offset > INT64_MAX - base)
        return -1;
    s->pos = static_cast<uint64_t>(base + offset);
    return 0;
}

long logg_mem_tell(void* src)
{
    return static_cast<long>(static_cast<logg_memory_source*>(src)->pos);
}

int logg_mem_close(void* src)
{
    delete static_cast<logg_memory_source*>(src);
    return 0;
}

SAMPLE* logg_load(const char* filename)
{
    if (!filename)
        return nullptr;
    char path[2048];
    if (!plat_resolve_read(filename, path, sizeof path))
        return nullptr;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return nullptr;
    OggVorbis_File vf;
    if (ov_open_callbacks(f, &vf, nullptr, 0, file_callbacks) != 0) {
        std::fclose(f);
        return nullptr;
    }
    return decode(vf);
}

SAMPLE* logg_load_memory(const void* data, size_t size)
{
    if (!data)
        return nullptr;
    auto* src = new (std::nothrow) logg_memory_source{static_cast<const uint8_t*>(data), size, 0};
    if (!src)
        return nullptr;
    OggVorbis_File vf;
    if (ov_open_callbacks(src, &vf, nullptr, 0, memory_callbacks) != 0) {
        delete src;
        return nullptr;
    }
    return decode(vf);
}
