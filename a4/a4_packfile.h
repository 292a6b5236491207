// Packfiles: the buffered byte stream under every file the game reads or
// writes. On top of a platform stream a packfile can add LZSS packing of
// the whole stream, password encryption, and chunk sub-streams that read
// the objects of a datafile. A name with '#' names an object inside a
// datafile ("file.dat#object", "file.dat#sub/object").
#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_IOStream;
struct a4_lzss_pack;
struct a4_lzss_unpack;

inline constexpr int A4_PACK_BUF_SIZE = 4096;

enum : int {
    A4_PF_WRITE = 0x1,
    A4_PF_PACK = 0x2,
    A4_PF_CHUNK = 0x4,
    A4_PF_EOF = 0x8,
    A4_PF_ERROR = 0x10,
    A4_PF_OLD_CRYPT = 0x20,
    A4_PF_EXEDAT = 0x40,  // never set here; a chunk carrying it is no datafile chunk
};

// Magics, big-endian at the start of a file.
inline constexpr uint32_t A4_PACK_MAGIC = 0x736C6821;    // "slh!": LZSS follows
inline constexpr uint32_t A4_UNPACK_MAGIC = 0x736C682E;  // "slh.": plain bytes follow

struct PACKFILE {
    int flags;
    unsigned char* buf_pos;
    int buf_size;  // reading: bytes left in buf; writing: bytes waiting in buf
    int todo;      // reading: bytes still to come from below; writing: bytes written
    PACKFILE* parent;
    a4_lzss_pack* pack_data;
    a4_lzss_unpack* unpack_data;
    char* passdata;  // own copy of the password, or null
    char* passpos;   // next password byte
    SDL_IOStream* io;
    char* filename;
    unsigned char buf[A4_PACK_BUF_SIZE];
};

// The current password (empty: none); streams opened later copy it.
extern char the_password[256];
// Type of the last datafile object opened through a '#' name, else 0.
extern int a4_packfile_type;

PACKFILE* pack_fopen(const char* name, const char* mode);
int pack_fclose(PACKFILE* f);
// Read-only stream over memory that must outlive it. Honours the current
// password like a file opened with "r".
PACKFILE* a4_pack_fopen_memory(const void* data, size_t size);
// The same with a mode ("r", "rp", ...), so packed and encrypted images in
// memory can be read as files are.
PACKFILE* a4_pack_fopen_memory_mode(const void* data, size_t size, const char* mode);
void packfile_password(const char* password);

PACKFILE* a4_pack_fopen_chunk(PACKFILE* f, int pack);
PACKFILE* a4_pack_fclose_chunk(PACKFILE* f);
int a4_pack_todo(const PACKFILE* f);
bool a4_pack_is_datafile_chunk(const PACKFILE* f);

int pack_fseek(PACKFILE* f, int offset);
int pack_getc(PACKFILE* f);
int pack_putc(int c, PACKFILE* f);
int pack_feof(const PACKFILE* f);
int pack_ferror(const PACKFILE* f);
int pack_fread(void* p, int n, PACKFILE* f);
int pack_fwrite(const void* p, int n, PACKFILE* f);

int pack_igetw(PACKFILE* f);
int32_t pack_igetl(PACKFILE* f);
int pack_iputw(int w, PACKFILE* f);
int32_t pack_iputl(int32_t l, PACKFILE* f);
int pack_mgetw(PACKFILE* f);
int32_t pack_mgetl(PACKFILE* f);
int pack_mputw(int w, PACKFILE* f);
int32_t pack_mputl(int32_t l, PACKFILE* f);

// Internals shared by the packfile sources.
PACKFILE* a4_pack_new();
void a4_pack_free(PACKFILE* f);
uint32_t a4_password_mask(const char* password, bool new_style);
char* a4_pack_copy_password(const char* password);
PACKFILE* a4_pack_fopen_special_file(const char* name, const char* mode);
