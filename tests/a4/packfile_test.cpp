/*
 * Tests packfile streams on disk and in memory: packed and plain formats, passwords, end-of-file,
 * seeking, failed saves and chunks. Most tests build a file, either through write_file or byte by
 * byte, then read it back through a PACKFILE and compare both the raw bytes and the decoded data.
 * The password is global state that a stream takes up when it is opened, so PasswordGuard limits
 * how long it is set. Saved data is checked only after pack_fclose, because the close finishes the
 * write and reports its failure.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "a4/a4_errno.h"
#include "a4/a4_lzss.h"
#include "a4/a4_packfile.h"
#include "platform/atomic_file.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

namespace {

// Clears the password on every way out of a scope, including the early return of a failed ASSERT,
// so it cannot leak into later tests. It resets to no password rather than the previous one, so
// guards should not be nested.
struct PasswordGuard {
    explicit PasswordGuard(const char* p) { packfile_password(p); }
    ~PasswordGuard() { packfile_password(nullptr); }
};

// Returns the raw bytes on disk, header and encryption included, so callers can compare the exact
// format. The read comes after pack_fclose, since buffered data reaches the file only by then. The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value.
bytes_t write_file(const std::string& path, const char* mode, const bytes_t& data)
{
    PACKFILE* f = pack_fopen(path.c_str(), mode);
    EXPECT_NE(f, nullptr);
    if (!f) return {};
    EXPECT_EQ(pack_fwrite(data.data(), static_cast<int>(data.size()), f), static_cast<int>(data.size()));
    EXPECT_EQ(pack_fclose(f), 0);
    return read_bytes(path);
}

// Stops at the first negative result, so a read error looks the same as the end of the file;
// callers notice it by comparing the bytes.
bytes_t read_stream(PACKFILE* f)
{
    bytes_t out;
    int c;
    while ((c = pack_getc(f)) >= 0) out.push_back(static_cast<uint8_t>(c));
    return out;
}

bytes_t bytes(const char* s)
{
    return bytes_t(s, s + std::strlen(s));
}

// A whole packed file in memory: the packed magic, then data packed by the
// same encoder as a "wp" stream.
bytes_t packed_file(const bytes_t& data)
{
    bytes_t out = {0x73, 0x6C, 0x68, 0x21};
    a4_lzss_sink sink{&out, [](void* ctx, const unsigned char* b, int n) {
                          auto* o = static_cast<bytes_t*>(ctx);
                          o->insert(o->end(), b, b + n);
                          return true;
                      }};
    auto enc = std::make_unique<a4_lzss_pack>();
    // One call both packs everything and finishes the stream, because the last argument is true.
    a4_lzss_write(enc.get(), sink, data.data(), static_cast<int>(data.size()), true);
    return out;
}

// Walks the groups of a packed file's LZSS stream that unpacks to n bytes:
// true when its last item is a back-reference and nothing follows it.
bool ends_in_reference(const bytes_t& file, size_t n)
{
    // Starts behind the four magic bytes.
    size_t pos = 4, made = 0;
    bool reference = false;
    while (made < n && pos < file.size()) {
        int flag = file[pos++];
        // The bits of a flag byte are used from the lowest up, a set bit meaning a literal. The
        // test of made stops inside a group, since the last group may use fewer than eight bits.
        for (int bit = 0; bit < 8 && made < n && pos < file.size(); ++bit) {
            reference = !(flag & (1 << bit));
            if (reference) {
                // A reference takes two bytes, with its length minus 3 in the low four bits of the
                // second. Lengths thus run from 3 to 18: a low nibble of 0x0F means 18 bytes.
                made += static_cast<size_t>((file[pos + 1] & 0x0F) + 3);
                pos += 2;
            } else {
                ++made;
                ++pos;
            }
        }
    }
    return reference && made == n && pos == file.size();
}

}  // namespace

// pack_feof must turn true with the last data byte, not one read later, whether the stream ends in
// a literal or in a reference that yields several bytes.
TEST(Packfile, EndFlagRightAfterTheLastPackedByte)
{
    bytes_t text;
    while (text.size() < 4096) text.push_back(static_cast<uint8_t>("sky hopper "[text.size() % 11]));
    // Zero runs pack into 18-byte references (the ring starts zeroed); the
    // lengths decide what the last item is.
    bytes_t zeros_after_text(8192, 0);
    std::memcpy(zeros_after_text.data(), "sky", 3);
    bytes_t literal_end(8192, 0);
    literal_end.back() = 'x';
    // The remainder after 18-byte references decides the ending. 4096 zeros are 227 * 18 = 4086
    // plus 10, which fits one more reference; 8192 are 455 * 18 = 8190 plus 2, too short for a
    // reference, so two literals follow.
    const struct {
        const char* what;
        bytes_t data;
        bool reference_last;  // how the packed stream ends
    } cases[] = {
        {"4096 zero bytes", bytes_t(4096, 0), true},
        {"8192 bytes: three letters, then zeros", zeros_after_text, true},
        {"8192 zero bytes (the last two go as literals)", bytes_t(8192, 0), false},
        {"4096 bytes of repeated text", text, true},
        {"4100 zero bytes", bytes_t(4100, 0), true},
        {"8192 bytes ending in a literal", literal_end, false},
    };
    for (const auto& c : cases) {
        const bytes_t file = packed_file(c.data);
        // Confirms that the data really produces the intended ending; otherwise the case would
        // pass without testing it.
        ASSERT_EQ(ends_in_reference(file, c.data.size()), c.reference_last) << c.what;

        PACKFILE* f = a4_pack_fopen_memory_mode(file.data(), file.size(), "rp");
        ASSERT_NE(f, nullptr) << c.what;
        // Mismatches are counted and checked once after the loop, so a broken decoder gives one
        // message per case instead of thousands.
        size_t early_end = 0, wrong = 0;
        for (size_t i = 0; i < c.data.size(); ++i) {
            if (pack_getc(f) != c.data[i]) ++wrong;
            // The last byte is left out here because the flag is supposed to be set after it.
            if (i + 1 < c.data.size() && pack_feof(f)) ++early_end;
        }
        EXPECT_EQ(wrong, 0u) << c.what;
        EXPECT_EQ(early_end, 0u) << c.what;
        EXPECT_TRUE(pack_feof(f)) << c.what << ": not set by the last byte";
        EXPECT_EQ(pack_getc(f), -1) << c.what;
        pack_fclose(f);

        // Bulk reads stop in the same place.
        f = a4_pack_fopen_memory_mode(file.data(), file.size(), "rp");
        bytes_t back(c.data.size());
        EXPECT_EQ(pack_fread(back.data(), static_cast<int>(back.size()), f), static_cast<int>(back.size()));
        EXPECT_EQ(back, c.data) << c.what;
        EXPECT_TRUE(pack_feof(f)) << c.what;
        pack_fclose(f);
    }
}

// The file is the four magic bytes, then flag 0x07 for three literals, then the letters
// themselves.
TEST(Packfile, PackedWriteAndReadBack)
{
    std::string path = scratch_path("pf_abc.bin");
    EXPECT_EQ(write_file(path, "wp", bytes("abc")),
              (bytes_t{0x73, 0x6C, 0x68, 0x21, 0x07, 0x61, 0x62, 0x63}));

    PACKFILE* f = pack_fopen(path.c_str(), "rp");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pack_getc(f), 'a');
    EXPECT_EQ(pack_getc(f), 'b');
    EXPECT_FALSE(pack_feof(f));
    EXPECT_EQ(pack_getc(f), 'c');
    EXPECT_TRUE(pack_feof(f));  // true right after the last byte
    EXPECT_EQ(pack_getc(f), -1);
    EXPECT_EQ(pack_fclose(f), 0);
}

// The second magic marks data stored without packing: "rp" accepts it and returns the bytes as
// they are, and "w!" writes it. A magic that matches neither makes the open fail with EDOM. errno
// is cleared first so that an older value cannot satisfy the check.
TEST(Packfile, UnpackedMagicAndBadMagic)
{
    std::string path = scratch_path("pf_plain.bin");
    write_bytes(path, {0x73, 0x6C, 0x68, 0x2E, 'x', 'y', 'z'});
    PACKFILE* f = pack_fopen(path.c_str(), "rp");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(read_stream(f), bytes("xyz"));
    pack_fclose(f);

    EXPECT_EQ(write_file(path, "w!", bytes("q")), (bytes_t{0x73, 0x6C, 0x68, 0x2E, 'q'}));

    write_bytes(path, {0x73, 0x6C, 0x68, 0x3F, 'x'});
    *allegro_errno = 0;
    EXPECT_EQ(pack_fopen(path.c_str(), "rp"), nullptr);
    EXPECT_EQ(*allegro_errno, EDOM);
}

// The password bytes are XORed over the file in rotation, and the position runs on from the magic
// into the data. The flag byte 0x07 is at offset 4, and 4 % 3 = 1 selects 'b' (0x62), giving 0x65.
// The magic is masked with the password as well, so a wrong one is already noticed at the open.
TEST(Packfile, PasswordEncryption)
{
    std::string path = scratch_path("pf_pw.bin");
    {
        PasswordGuard pw("abc");
        EXPECT_EQ(write_file(path, "wp", bytes("abc")),
                  (bytes_t{0x73, 0x0F, 0x0A, 0x6A, 0x65, 0x02, 0x03, 0x01}));
        PACKFILE* f = pack_fopen(path.c_str(), "rp");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(read_stream(f), bytes("abc"));
        pack_fclose(f);
    }
    for (const char* wrong : {"abd", "abcd", "x", ""}) {
        PasswordGuard pw(wrong);
        *allegro_errno = 0;
        EXPECT_EQ(pack_fopen(path.c_str(), "rp"), nullptr) << wrong;
        EXPECT_EQ(*allegro_errno, EDOM) << wrong;
    }
    // Streams keep the password they were opened with.
    PACKFILE* w;
    {
        // The guard ends before anything is written, yet the data is still encrypted with "key".
        // Offset 3 wraps around to 'k' again. Mode "w" adds no magic, so the file has just the
        // five data bytes.
        PasswordGuard pw("key");
        w = pack_fopen(path.c_str(), "w");
    }
    ASSERT_NE(w, nullptr);
    pack_fwrite("hello", 5, w);
    pack_fclose(w);
    bytes_t raw = read_bytes(path);
    ASSERT_EQ(raw.size(), 5u);
    EXPECT_EQ(raw[0], 'h' ^ 'k');
    EXPECT_EQ(raw[3], 'l' ^ 'k');
}

// The letters repeat every 26 characters, and the 45 dropped ones are no multiple of 26, so
// keeping the wrong end of the password would fail the comparison.
TEST(Packfile, PasswordKeepsAtMost255Characters)
{
    std::string longpw(300, 'p');
    for (int i = 0; i < 300; ++i) longpw[i] = static_cast<char>('a' + i % 26);
    packfile_password(longpw.c_str());
    EXPECT_EQ(std::strlen(the_password), 255u);
    EXPECT_EQ(std::string(the_password), longpw.substr(0, 255));
    packfile_password(nullptr);
    EXPECT_EQ(the_password[0], '\0');
    // The mask is computed from the argument, not from the password just cleared. Six characters
    // exceed the mask's four bytes, so the expected value also fixes how the extra ones are folded
    // in.
    EXPECT_EQ(a4_password_mask("123456", false), 0x05013730u);
}

TEST(Packfile, LargePackedRoundTripWithPassword)
{
    std::mt19937 rng(5);
    bytes_t data(100000);
    // Values change slowly with a random low part, so the stream mixes repeats with literals and
    // is far longer than one pass of the password.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>((i / 50) % 7 + rng() % 2);
    std::string path = scratch_path("pf_big.bin");
    PasswordGuard pw("sky");
    write_file(path, "wp", data);
    PACKFILE* f = pack_fopen(path.c_str(), "rp");
    ASSERT_NE(f, nullptr);
    bytes_t back(data.size() + 10);
    // Asks for ten bytes more than exist; the result must be the true length, not the requested
    // one.
    EXPECT_EQ(pack_fread(back.data(), static_cast<int>(back.size()), f), static_cast<int>(data.size()));
    back.resize(data.size());
    EXPECT_EQ(back, data);
    EXPECT_TRUE(pack_feof(f));
    pack_fclose(f);
}

// The "i" helpers take the low byte first and the "m" helpers the high byte first: bytes 1, 2 read
// as 0x0201, bytes 3, 4 as 0x0304. A value cut off by the end returns -1, which is also a possible
// stored value, so pack_feof is checked as well.
TEST(Packfile, EndianHelpers)
{
    const uint8_t b[] = {1, 2, 3, 4, 5, 6, 7};
    PACKFILE* f = a4_pack_fopen_memory(b, sizeof b);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pack_igetw(f), 0x0201);
    EXPECT_EQ(pack_mgetw(f), 0x0304);
    EXPECT_FALSE(pack_feof(f));
    EXPECT_EQ(pack_mgetl(f), -1);  // only three bytes left
    EXPECT_TRUE(pack_feof(f));
    pack_fclose(f);

    f = a4_pack_fopen_memory(b, 4);
    EXPECT_EQ(pack_igetl(f), 0x04030201);
    pack_fclose(f);
    f = a4_pack_fopen_memory(b, 4);
    EXPECT_EQ(pack_mgetl(f), 0x01020304);
    pack_fclose(f);

    std::string path = scratch_path("pf_endian.bin");
    PACKFILE* w = pack_fopen(path.c_str(), "w");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(pack_iputw(0x0102, w), 0x0102);
    EXPECT_EQ(pack_iputl(0x03040506, w), 0x03040506);
    EXPECT_EQ(pack_mputw(0x0708, w), 0x0708);
    EXPECT_EQ(pack_mputl(-2, w), -2);
    pack_fclose(w);
    // In order: two bytes low first, four low first, two high first, and -2 as four bytes high
    // first.
    EXPECT_EQ(read_bytes(path), (bytes_t{2, 1, 6, 5, 4, 3, 7, 8, 0xFF, 0xFF, 0xFF, 0xFE}));
}

// pack_fseek counts forward from the current position. A negative offset succeeds without moving,
// and going past the end succeeds and sets the end flag.
TEST(Packfile, Seeking)
{
    bytes_t data(10000);
    // Neighbouring bytes differ by 7, so landing one position off is noticed.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
    std::string path = scratch_path("pf_seek.bin");
    write_bytes(path, data);

    PACKFILE* f = pack_fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pack_fseek(f, -5), 0);
    EXPECT_EQ(pack_getc(f), data[0]);
    // One byte has been read, so skipping 5000 leads to offset 5001.
    EXPECT_EQ(pack_fseek(f, 5000), 0);  // past the buffer: a seek below
    EXPECT_EQ(pack_getc(f), data[5001]);
    EXPECT_EQ(pack_fseek(f, 100000), 0);
    EXPECT_TRUE(pack_feof(f));
    pack_fclose(f);

    {
        // Encrypted streams skip by reading, so decryption stays in step.
        PasswordGuard pw("abcdefg");
        write_file(path, "w", data);
        f = pack_fopen(path.c_str(), "r");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(pack_fseek(f, 5), 0);
        EXPECT_EQ(pack_getc(f), data[5]);
        // Five skipped bytes and one read leave the position at 6, so the next byte is at 6006.
        // Decrypting it correctly requires the password position to have advanced by the same
        // amount.
        EXPECT_EQ(pack_fseek(f, 6000), 0);
        EXPECT_EQ(pack_getc(f), data[6006]);
        pack_fclose(f);
    }

    PACKFILE* w = pack_fopen(path.c_str(), "w");
    // Only streams open for reading can skip.
    EXPECT_EQ(pack_fseek(w, 1), -1);
    pack_fclose(w);
}

TEST(Packfile, FailedWriteIsReportedAndKeepsOldFile)
{
    // /dev/full accepts the open and fails every write.
    PACKFILE* f = pack_fopen("/dev/full", "w");
    // The device does not exist on every platform, so a failed open skips this part. The three
    // bytes fit in the buffer, so it is the close that must report the error.
    if (f) {
        pack_fwrite("abc", 3, f);
        EXPECT_EQ(pack_fclose(f), -1);
    }
    std::string path = scratch_path("pf_keep.bin");
    write_bytes(path, bytes("old"));

    // A save that fails after the open, in the writes, the flush, the close
    // or the rename, is reported by the close, plain or packed, and the old
    // file stays. Injected through the file layer, so it holds as root.
    const atomic_fault faults[] = {{ATOMIC_FAULT_WRITE, 0}, {ATOMIC_FAULT_WRITE, 5}, {ATOMIC_FAULT_SYNC, 0},
                                   {ATOMIC_FAULT_CLOSE, 0}, {ATOMIC_FAULT_RENAME, 0}};
    for (const atomic_fault& fault : faults) {
        for (const char* mode : {"w", "wp"}) {
            atomic_file_set_fault_for_test(&fault);
            f = pack_fopen(path.c_str(), mode);
            EXPECT_NE(f, nullptr);
            pack_fwrite("new content", 11, f);
            const int closed = pack_fclose(f);
            // The fault is removed before the checks, so that it cannot affect later file work or
            // outlive the variable it points to.
            atomic_file_set_fault_for_test(nullptr);
            EXPECT_EQ(closed, -1) << "fault " << fault.point << " after " << fault.after_bytes << ", mode " << mode;
            EXPECT_EQ(read_bytes(path), bytes("old")) << fault.point << " " << mode;
        }
    }
    // A fault at the very start is reported by the open itself, which returns null, so there is no
    // stream to close.
    const atomic_fault at_open{ATOMIC_FAULT_BEGIN, 0};
    atomic_file_set_fault_for_test(&at_open);
    EXPECT_EQ(pack_fopen(path.c_str(), "w"), nullptr);
    atomic_file_set_fault_for_test(nullptr);

    // Without a fault the packed file replaces the old one.
    f = pack_fopen(path.c_str(), "wp");
    ASSERT_NE(f, nullptr);
    pack_fwrite("new", 3, f);
    EXPECT_EQ(pack_fclose(f), 0);
    PACKFILE* r = pack_fopen(path.c_str(), "rp");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(read_stream(r), bytes("new"));
    pack_fclose(r);
}

// A null path or mode fails the open, while closing a null stream counts as success and its
// remaining size is 0.
TEST(Packfile, MissingFileAndNullArguments)
{
    *allegro_errno = 0;
    EXPECT_EQ(pack_fopen(scratch_path("no_such_file").c_str(), "r"), nullptr);
    EXPECT_EQ(*allegro_errno, ENOENT);
    EXPECT_EQ(pack_fopen(nullptr, "r"), nullptr);
    EXPECT_EQ(pack_fopen("x", nullptr), nullptr);
    EXPECT_EQ(pack_fclose(nullptr), 0);
    EXPECT_EQ(a4_pack_todo(nullptr), 0);
}

TEST(Packfile, OldStyleEncryptionIsRead)
{
    // Old-style files encrypt only the magic and the LZSS flag bytes. The
    // magic is recognised as read through the new-style decryption, so the
    // raw magic here is (packed magic ^ old mask) ^ the password's bytes.
    const char* pw = "abc";
    uint32_t magic = A4_PACK_MAGIC ^ a4_password_mask(pw, false);
    bytes_t file;
    // The magic is written high byte first. With three password characters, the fourth byte uses
    // the first character again.
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>((magic >> (24 - 8 * i)) ^ pw[i % 3]));
    // "abc" packed: flag 0x07 (XOR the password's first byte), three literals.
    for (char c : {char(0x07 ^ 'a'), 'a', 'b', 'c'}) file.push_back(static_cast<uint8_t>(c));
    std::string path = scratch_path("pf_old.bin");
    write_bytes(path, file);
    PasswordGuard guard(pw);
    PACKFILE* f = pack_fopen(path.c_str(), "rp");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(read_stream(f), bytes("abc"));
    pack_fclose(f);
}

// Each object starts with two 32-bit numbers, high byte first: the stored size, then the unpacked
// size, negative when the data is packed. The second header holds 7 and 0xFFFFFFD8, which is -40:
// seven stored bytes that unpack to 40 through references of 18, 18 and 4.
TEST(Packfile, ChunksReadTheirOwnBytes)
{
    // Two objects: 3 plain bytes, then 40 zero bytes packed (d < 0).
    bytes_t data = {0, 0, 0, 3, 0, 0, 0, 3, 'x', 'y', 'z',
                    0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xD8, 0x00, 0xDC, 0xFF, 0xFF, 0xFF, 0x11, 0x01, '!'};
    PACKFILE* f = a4_pack_fopen_memory(data.data(), data.size());
    ASSERT_NE(f, nullptr);
    PACKFILE* c = a4_pack_fopen_chunk(f, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(a4_pack_is_datafile_chunk(c));
    EXPECT_EQ(a4_pack_todo(c), 3);
    EXPECT_EQ(pack_getc(c), 'x');
    // Closing a chunk gives back the parent stream, placed after the chunk's stored bytes however
    // much was read. The next header would be misread otherwise.
    EXPECT_EQ(a4_pack_fclose_chunk(c), f);  // skips the unread "yz"
    c = a4_pack_fopen_chunk(f, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(a4_pack_todo(c), 40);
    bytes_t zeros = read_stream(c);
    EXPECT_EQ(zeros, bytes_t(40, 0));
    a4_pack_fclose_chunk(c);
    // The final '!' belongs to no chunk; reading it shows that the packed chunk consumed exactly
    // its seven bytes.
    EXPECT_EQ(pack_getc(f), '!');
    pack_fclose(f);

    // Chunks can be opened only on a stream being read; a write stream is refused with EINVAL.
    PACKFILE* w = pack_fopen(scratch_path("pf_chunkw.bin").c_str(), "w");
    *allegro_errno = 0;
    EXPECT_EQ(a4_pack_fopen_chunk(w, 0), nullptr);
    EXPECT_EQ(*allegro_errno, EINVAL);
    pack_fclose(w);
}
