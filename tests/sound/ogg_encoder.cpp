/*
 * Synthesises test tones, runs them through libvorbis and libogg and collects the finished pages
 * in one byte vector; a second function patches a finished stream. Encoding goes from PCM chunks
 * to analysis blocks, to packets, to pages, with the three header packets first. The encoder
 * states build on each other, so they are cleared in the reverse order of their setup. The
 * patching function works on raw page bytes and needs no encoder state.
 */
#include "tests/sound/ogg_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <vorbis/vorbisenc.h>

namespace {

void append_page(std::vector<uint8_t>& out, const ogg_page& pg)
{
    out.insert(out.end(), pg.header, pg.header + pg.header_len);
    out.insert(out.end(), pg.body, pg.body + pg.body_len);
}

}  // namespace

std::vector<uint8_t> ogg_encode(int channels, int rate, int frames, int serial)
{
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.1f) != 0) {
        ADD_FAILURE() << "encoder refuses " << channels << " channels at " << rate;
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    ogg_packet h0, h1, h2;
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    ogg_page pg;
    // Flushing, unlike pageout, forces out part-filled pages, so the audio starts on a fresh page
    // as Vorbis requires.
    while (ogg_stream_flush(&os, &pg))
        append_page(out, pg);

    // Must run after every write: it moves all blocks that are ready through to pages.
    auto drain = [&] {
        ogg_packet op;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &pg))
                    append_page(out, pg);
            }
        }
    };

    const double two_pi = 6.283185307179586;
    int done = 0;
    while (done < frames) {
        const int n = std::min(4096, frames - done);
        float** buf = vorbis_analysis_buffer(&vd, n);
        for (int i = 0; i < n; ++i) {
            // Time counts from the stream's start, so the sine runs on smoothly across chunk
            // borders.
            const double t = double(done + i) / rate;
            for (int ch = 0; ch < channels; ++ch) {
                double v = 0.0;
                if (ch == 0)
                    v = 0.5 * std::sin(two_pi * 440.0 * t);
                else if (ch >= 2)
                    v = 0.5 * std::sin(two_pi * 1000.0 * t);
                buf[ch][i] = float(v);
            }
        }
        vorbis_analysis_wrote(&vd, n);
        drain();
        done += n;
    }
    // Zero frames marks the end, which lets the encoder finish its last block.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &pg))
        append_page(out, pg);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

void ogg_set_last_granule(std::vector<uint8_t>& s, int64_t granule)
{
    size_t pos = std::string::npos;
    for (size_t i = 0; i + 27 <= s.size(); ++i)
        if (std::memcmp(&s[i], "OggS", 4) == 0)
            pos = i;
    ASSERT_NE(pos, std::string::npos);
    // Byte 26 counts the segment sizes that follow the 27 fixed bytes; sizes 255, 255 and 10 make
    // a 520-byte body.
    const size_t segments = s[pos + 26];
    const size_t header_len = 27 + segments;
    size_t body_len = 0;
    for (size_t k = 0; k < segments; ++k)
        body_len += s[pos + 27 + k];
    ASSERT_LE(pos + header_len + body_len, s.size());
    // Little-endian at bytes 6 to 13: 2^31 sets only byte 9, to 0x80.
    for (int b = 0; b < 8; ++b)
        s[pos + 6 + b] = uint8_t(uint64_t(granule) >> (8 * b));
    ogg_page pg;
    pg.header = &s[pos];
    pg.header_len = long(header_len);
    pg.body = &s[pos + header_len];
    pg.body_len = long(body_len);
    ogg_page_checksum_set(&pg);
}
