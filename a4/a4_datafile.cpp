// Loading and unloading datafiles, and the object type table.
#include "a4/a4_datafile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_dl.h"
#include "a4/a4_errno.h"
#include "a4/a4_font.h"
#include "a4/a4_packfile.h"
#include "a4/a4_dl.h"
#include "sound/a4_sound.h"

namespace {

constexpr int MAX_TYPES = 32;
// Slots of type -1 are free. init_types fills the first five and register_datafile_object can
// replace those or take free ones.
a4_dat_type datafile_type[MAX_TYPES];
bool types_ready = false;
// Set only while load_with_magic reads the current format. Being global, it also reaches datafiles
// nested inside the one being loaded.
a4_dat_callback datafile_callback = nullptr;
// Number of load_file_object calls now active, one inside another.
int nesting = 0;
bool too_deep = false;  // this load met the nesting limit

// These adaptors give the typed loaders and destroyers the common signature of the table; the size
// argument is dropped.
void* load_file_adaptor(PACKFILE* f, int) { return load_file_object(f); }
void destroy_file_adaptor(void* d) { unload_datafile(static_cast<DATAFILE*>(d)); }
void* load_font_adaptor(PACKFILE* f, int) { return load_font_object(f); }
void destroy_font_adaptor(void* d) { destroy_font(static_cast<FONT*>(d)); }
void* load_sample_adaptor(PACKFILE* f, int) { return load_sample_object(f); }
void destroy_sample_adaptor(void* d) { destroy_sample(static_cast<SAMPLE*>(d)); }
void* load_bitmap_adaptor(PACKFILE* f, int) { return load_bitmap_object(f); }
void destroy_bitmap_adaptor(void* d) { destroy_bitmap(static_cast<BITMAP*>(d)); }

// Called at each entry point that needs the table. Only the first call fills it, so types
// registered later are not wiped.
void init_types()
{
    if (types_ready) return;
    types_ready = true;
    for (auto& t : datafile_type) t = {-1, nullptr, nullptr};
    datafile_type[0] = {DAT_FILE, load_file_adaptor, destroy_file_adaptor};
    datafile_type[1] = {DAT_FONT, load_font_adaptor, destroy_font_adaptor};
    datafile_type[2] = {DAT_SAMPLE, load_sample_adaptor, destroy_sample_adaptor};
    datafile_type[3] = {DAT_MIDI, load_midi_object, nullptr};
    datafile_type[4] = {DAT_BITMAP, load_bitmap_adaptor, destroy_bitmap_adaptor};
}

// Relies on the entry of type -1 to find the end of the list.
void free_props(DATAFILE_PROPERTY* p)
{
    if (!p) return;
    for (DATAFILE_PROPERTY* q = p; q->type != -1; ++q) delete[] q->dat;
    delete[] p;
}

void free_pending(std::vector<DATAFILE_PROPERTY>& pending)
{
    for (auto& p : pending) delete[] p.dat;
    pending.clear();
}

// The pending list as an owned, terminated array (null when empty).
bool take_props(std::vector<DATAFILE_PROPERTY>& pending, DATAFILE_PROPERTY** out)
{
    *out = nullptr;
    if (pending.empty()) return true;
    auto* arr = new (std::nothrow) DATAFILE_PROPERTY[pending.size() + 1];
    // On failure pending still owns its texts, and the caller frees them through fail_body.
    if (!arr) return false;
    for (size_t i = 0; i < pending.size(); ++i) arr[i] = pending[i];
    arr[pending.size()] = {nullptr, -1};
    // Only forgets the pointers; the texts now belong to arr.
    pending.clear();
    *out = arr;
    return true;
}

// Copies the objects and adds the entry of type -1 at which unload_datafile stops. On failure objs
// is untouched and still owns everything.
DATAFILE* finish_array(std::vector<DATAFILE>& objs)
{
    auto* arr = new (std::nothrow) DATAFILE[objs.size() + 1];
    if (!arr) return nullptr;
    for (size_t i = 0; i < objs.size(); ++i) arr[i] = objs[i];
    arr[objs.size()] = {nullptr, -1, 0, nullptr};
    return arr;
}

}  // namespace

// Types without a destroyer, and unknown types, are released with free, which fits the malloc'd
// blocks of a4_dat_read_block.
void a4_dat_destroy_object(int type, void* dat)
{
    if (!dat) return;
    const a4_dat_type* t = a4_dat_find_type(type);
    if (t && t->destroy)
        t->destroy(dat);
    else
        std::free(dat);
}

namespace {

// Releases everything a partly loaded datafile owns. The error code is stored last, so nothing the
// destroyers do can replace it. Returns null so that callers can return its result directly.
DATAFILE* fail_body(std::vector<DATAFILE>& objs, std::vector<DATAFILE_PROPERTY>& pending, int code)
{
    free_pending(pending);
    for (auto& o : objs) {
        free_props(o.prop);
        a4_dat_destroy_object(o.type, o.dat);
    }
    objs.clear();
    *allegro_errno = code;
    return nullptr;
}

// A file accepted as a datafile chunk is read without a magic number, and only when its type is
// DAT_FILE. Otherwise the first long selects the old or the current format, and any other value
// gives null.
DATAFILE* load_with_magic(PACKFILE* f, a4_dat_callback cb)
{
    if (a4_pack_is_datafile_chunk(f)) return a4_packfile_type == DAT_FILE ? load_file_object(f) : nullptr;
    int32_t magic = pack_mgetl(f);
    if (magic == DAT_OLD_MAGIC) return read_old_datafile(f, cb);
    if (magic != DAT_MAGIC) return nullptr;
    // load_file_object has no callback parameter because it also serves as a table loader, so the
    // callback is passed through the global and cleared right after.
    datafile_callback = cb;
    DATAFILE* d = load_file_object(f);
    datafile_callback = nullptr;
    return d;
}

}  // namespace

const a4_dat_type* a4_dat_find_type(int type)
{
    init_types();
    if (type == -1) return nullptr;  // free slots are not a type
    for (const auto& t : datafile_type)
        if (t.type == type) return &t;
    return nullptr;
}

// Bytes still to come plus those already buffered, or -1 when the amount cannot be known.
int64_t a4_pack_remaining(const PACKFILE* f)
{
    if (!f) return 0;
    // A whole packed file only learns its end when the data run out.
    if ((f->flags & A4_PF_PACK) && !(f->flags & A4_PF_CHUNK)) return -1;
    return static_cast<int64_t>(f->todo) + f->buf_size;
}

// Returns a malloc'd block of exactly n bytes or null. For n of 0 one byte is allocated, so an
// empty object is not taken for a failure.
unsigned char* a4_dat_read_block(PACKFILE* f, int64_t n)
{
    if (n < 0) return nullptr;
    int64_t left = a4_pack_remaining(f);
    // A declared size beyond what the file holds is refused before anything is allocated; with an
    // unknown remainder (-1) only the reading itself can tell.
    if (left >= 0 && n > left) {
        *allegro_errno = ENOMEM;
        return nullptr;
    }
    // Grows with the data actually read, never ahead of it.
    size_t total = static_cast<size_t>(n);
    size_t have = 0;
    auto* buf = static_cast<unsigned char*>(std::malloc(total < (1u << 20) ? (total ? total : 1) : (1u << 20)));
    size_t cap = total < (1u << 20) ? (total ? total : 1) : (1u << 20);
    if (!buf) {
        *allegro_errno = ENOMEM;
        return nullptr;
    }
    while (have < total) {
        if (have == cap) {
            // Doubles up to the exact size: 5 MB is held in blocks of 1, 2, 4 and then 5 MB.
            size_t next = cap * 2 < total ? cap * 2 : total;
            auto* grown = static_cast<unsigned char*>(std::realloc(buf, next));
            if (!grown) {
                // A failed realloc leaves the old block allocated, so it must be freed here.
                std::free(buf);
                *allegro_errno = ENOMEM;
                return nullptr;
            }
            buf = grown;
            cap = next;
        }
        int step = static_cast<int>(cap - have < (1u << 20) ? cap - have : (1u << 20));
        int got = pack_fread(buf + have, step, f);
        have += static_cast<size_t>(got > 0 ? got : 0);
        if (got != step) {
            std::free(buf);
            return nullptr;
        }
    }
    return buf;  // malloc'd; objects read raw are released with free
}

// Reads an object count, then for each object its properties, its type and its chunk. Properties
// come before their object, so they wait in pending until it is loaded. A nested datafile comes
// back here through the type table.
DATAFILE* load_file_object(PACKFILE* f)
{
    std::vector<DATAFILE> objs;
    std::vector<DATAFILE_PROPERTY> pending;
    // Only the outermost load clears the flag; a nested one must leave it for the levels above.
    if (nesting == 0) too_deep = false;
    if (nesting >= A4_DAT_MAX_DEPTH) {
        too_deep = true;
        return fail_body(objs, pending, ELOOP);
    }
    int32_t n = pack_mgetl(f);
    if (n < 0) return fail_body(objs, pending, ENOMEM);
    // Raised only after the early returns above, since from here on the guard lowers it again on
    // every exit.
    ++nesting;
    struct depth_guard {
        ~depth_guard() { --nesting; }
    } guard;

    // Counts finished objects only, so properties do not use up the count.
    while (static_cast<int32_t>(objs.size()) < n) {
        int32_t type = pack_mgetl(f);
        // -1 is the terminator's type (and what a read past the end gives).
        if (type == -1) return fail_body(objs, pending, ENOMEM);
        if (type == DAT_PROPERTY) {
            int32_t ptype = pack_mgetl(f);
            int32_t len = pack_mgetl(f);
            if (len < 0) len = 0;
            unsigned char* raw = a4_dat_read_block(f, len);
            // The text is copied because free_props uses delete[] while the raw block came from
            // malloc; the copy also gains a terminating zero.
            auto* text = raw ? new (std::nothrow) char[static_cast<size_t>(len) + 1] : nullptr;
            if (text) {
                std::memcpy(text, raw, static_cast<size_t>(len));
                text[len] = '\0';
            }
            std::free(raw);
            if (!text) return fail_body(objs, pending, ENOMEM);
            // Type -1 ends a property list: such a property could never be
            // found (nor freed), so it is dropped.
            if (ptype == -1) {
                delete[] text;
                continue;
            }
            pending.push_back({text, ptype});
            continue;
        }
        PACKFILE* chunk = a4_pack_fopen_chunk(f, 0);
        if (!chunk) return fail_body(objs, pending, ENOMEM);
        int size = a4_pack_todo(chunk);
        const a4_dat_type* t = a4_dat_find_type(type);
        void* dat = (t && t->load) ? t->load(chunk, size) : a4_dat_read_block(chunk, size);
        // Closed before dat is tested, so a failed load does not leave the chunk open.
        a4_pack_fclose_chunk(chunk);
        // The nesting limit's code reaches the caller through every level.
        if (!dat) return fail_body(objs, pending, too_deep ? ELOOP : ENOMEM);
        DATAFILE obj{dat, type, size, nullptr};
        if (!take_props(pending, &obj.prop)) {
            // dat is not in objs yet, so fail_body would not release it.
            a4_dat_destroy_object(type, dat);
            return fail_body(objs, pending, ENOMEM);
        }
        objs.push_back(obj);
        // The pointer is good only during the callback: objs may move as it grows, and the caller
        // finally receives a copy of the array.
        if (datafile_callback) datafile_callback(&objs.back());
    }
    free_pending(pending);  // properties after the last object belong to nothing
    DATAFILE* arr = finish_array(objs);
    if (!arr) return fail_body(objs, pending, ENOMEM);
    return arr;
}

// Loads from a file the caller has opened; it is not closed here, whatever the result.
DATAFILE* a4_load_datafile_pf(PACKFILE* f, a4_dat_callback callback)
{
    init_types();
    if (!f) return nullptr;
    a4_dl_begin_static();
    DATAFILE* d = load_with_magic(f, callback);
    a4_dl_end_static();
    return d;
}

DATAFILE* load_datafile_callback(const char* filename, a4_dat_callback callback)
{
    a4_dl_begin_static();
    DATAFILE* d = nullptr;
    if (filename) {
        init_types();
        PACKFILE* f = pack_fopen(filename, "rp");
        if (f) {
            d = load_with_magic(f, callback);
            pack_fclose(f);
        }
    }
    a4_dl_end_static();
    return d;
}

DATAFILE* load_datafile(const char* filename)
{
    return load_datafile_callback(filename, nullptr);
}

// The hook runs first, while the array and its objects still exist. Nested datafiles are released
// by recursion through their type's destroyer.
void unload_datafile(DATAFILE* d)
{
    if (!d) return;
    if (a4_dl_forget_hook) a4_dl_forget_hook(d);
    for (DATAFILE* e = d; e->type != -1; ++e) {
        free_props(e->prop);
        a4_dat_destroy_object(e->type, e->dat);
    }
    delete[] d;
}

// For a known type a null function keeps the present one, so either can be replaced alone. A new
// type takes the first free slot; with none left the table stays as it is. Type -1 is refused
// because it marks free slots.
void register_datafile_object(int type, a4_dat_load_fn load, a4_dat_destroy_fn destroy)
{
    init_types();
    if (type == -1) return;
    for (auto& t : datafile_type) {
        if (t.type == type) {
            if (load) t.load = load;
            if (destroy) t.destroy = destroy;
            return;
        }
    }
    for (auto& t : datafile_type) {
        if (t.type == -1) {
            t = {type, load, destroy};
            return;
        }
    }
}

// Looks at the one object d points to, not the whole array. The text remains owned by the datafile
// and is gone once that is unloaded.
const char* get_datafile_property(const DATAFILE* d, int type)
{
    if (!d || !d->prop) return nullptr;
    for (const DATAFILE_PROPERTY* p = d->prop; p->type != -1; ++p)
        if (p->type == type) return p->dat;
    return nullptr;
}
