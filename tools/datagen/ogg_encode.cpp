/*
 * Encodes float samples into an Ogg Vorbis file held in memory. The header packets go out first,
 * then the samples pass in chunks through analysis into packets, and drain moves the finished
 * pages to the output. An empty result means failure or nothing to encode.
 */
#include "tools/datagen/ogg_encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace {

// Without flush, libogg hands over a page once enough data has gathered; with flush it also gives
// up a part-filled one.
void drain(ogg_stream_state& os, std::vector<uint8_t>& out, bool flush)
{
    ogg_page og;
    while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    }
}

}  // namespace

std::vector<uint8_t> ogg_encode(const audio& a, float quality, int serial)
{
    std::vector<uint8_t> out;
    if (a.channels < 1 || a.channels > 2 || a.frames() == 0) return out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, a.channels, a.rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Sky Hopper");
    vorbis_comment_add_tag(&vc, "ORGANIZATION", "Cloudstep Games");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet h0, h1, h2;
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    // The flush ends the last header page here, because Vorbis audio has to begin on a fresh page.
    drain(os, out, true);

    const int n = a.frames();
    const int chunk = 4096;
    for (int pos = 0;; pos += chunk) {
        // With 10000 frames len runs 4096, 4096, 1808 and then -2288, which marks the end of the
        // stream.
        int len = std::min(chunk, n - pos);
        if (len > 0) {
            float** buf = vorbis_analysis_buffer(&vd, len);
            for (int i = 0; i < len; ++i)
                for (int c = 0; c < a.channels; ++c)
                    buf[c][i] = std::clamp(a.s[static_cast<size_t>(pos + i) * a.channels + c], -1.0f, 1.0f);
            vorbis_analysis_wrote(&vd, len);
        } else {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        }
        // One write may yield no block or several, so the queue is emptied before more samples go
        // in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                drain(os, out, false);
            }
        }
        if (len <= 0) break;
    }
    drain(os, out, true);
    // Torn down in the reverse order of set-up, because the block and the analysis state still
    // refer to vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
