// Packfile reading on arbitrary bytes: the magic check, password
// decryption, the LZSS decoder, chunks and endian reads. The first byte
// picks the password and the reading pattern.
#include <cstdint>
#include <cstring>

#include "a4/a4_lzss.h"
#include "a4/a4_packfile.h"

// Turns one input into a single pass over the packfile reader. The first byte is split into bit
// fields that choose password, open mode and reading pattern, and the remaining bytes become an
// in-memory file. Three patterns only have to survive whatever the stream holds, while the fourth
// packs and unpacks what it read and traps on any difference.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    // Bits 0-1 index the password, bit 2 the mode, bits 3-4 the pattern: 0x1D gives "abc", "rp"
    // and the round trip.
    uint8_t sel = data[0];
    data++;
    size--;
    static const char* const passwords[] = {"", "abc", "sky hopper", "x"};
    packfile_password(passwords[sel & 3]);
    PACKFILE* f = a4_pack_fopen_memory_mode(data, size, (sel & 4) ? "rp" : "r");
    // Cleared before the null check, so the early return leaves no password set for later opens.
    packfile_password(nullptr);
    if (!f) return 0;
    unsigned char buf[700];
    switch ((sel >> 3) & 3) {
    case 0:
        while (pack_fread(buf, sizeof buf, f) > 0) {
        }
        break;
    case 1: {
        // Datafile-like: walk chunks until the stream ends.
        for (int i = 0; i < 64 && !pack_feof(f); ++i) {
            PACKFILE* c = a4_pack_fopen_chunk(f, 0);
            if (!c) break;
            // Reads at most 700 bytes, so a longer chunk is closed with data still unread.
            pack_fread(buf, sizeof buf, c);
            a4_pack_fclose_chunk(c);
        }
        break;
    }
    case 2:
        for (int i = 0; i < 200 && !pack_feof(f); ++i) {
            pack_igetl(f);
            pack_mgetw(f);
            // The offset cycles through 0 to 16, so the reads land at varying alignments.
            pack_fseek(f, i % 17);
        }
        break;
    default: {
        // Differential: what the encoder packs, the decoder gives back.
        int n = pack_fread(buf, sizeof buf, f);
        unsigned char packed[1024];
        struct out_t {
            unsigned char* p;
            size_t n;
        } out{packed, 0};
        a4_lzss_sink sink{&out, [](void* ctx, const unsigned char* b, int k) {
                              auto* o = static_cast<out_t*>(ctx);
                              // Refuses a write that would overrun packed.
                              if (o->n + static_cast<size_t>(k) > 1024) return false;
                              std::memcpy(o->p + o->n, b, static_cast<size_t>(k));
                              o->n += static_cast<size_t>(k);
                              return true;
                          }};
        static a4_lzss_pack enc;
        // Static state outlives the call, so it is reset for each input.
        enc = a4_lzss_pack{};
        int half = n / 2;
        a4_lzss_write(&enc, sink, buf, half, false);
        // Two writes make the encoder carry state between calls; only this one is flagged as last.
        // With n = 5 they take 2 and 3 bytes.
        a4_lzss_write(&enc, sink, buf + half, n - half, true);
        struct in_t {
            const unsigned char* p;
            size_t n, pos;
        } in{packed, out.n, 0};
        auto get = [](void* ctx) -> int {
            auto* s = static_cast<in_t*>(ctx);
            // Returns -1 once the packed bytes run out.
            return s->pos < s->n ? s->p[s->pos++] : -1;
        };
        a4_lzss_source src{&in, get, get};
        static a4_lzss_unpack dec;
        dec = a4_lzss_unpack{};
        unsigned char back[700];
        int m = a4_lzss_read(&dec, src, back, n);
        if (m != n || std::memcmp(back, buf, static_cast<size_t>(n)) != 0) __builtin_trap();
        break;
    }
    }
    pack_fclose(f);
    return 0;
}
