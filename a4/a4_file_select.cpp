#include "a4/a4_file_select.h"

#include <SDL3/SDL.h>

#include <atomic>
#include <string>

#include "a4/a4_file_posix.h"
#include "a4/a4_unicode.h"
#include "platform/plat_sdl.h"

// The layer's service point (system module): pumps events and runs timers.
void a4_service();

namespace {

// Written by the chooser's callback, which may run on another thread; the
// result text is complete before done is released.
struct chooser_state {
    std::string result;
    std::atomic<bool> done{false};
};

void SDLCALL chosen(void* userdata, const char* const* filelist, int)
{
    auto* st = static_cast<chooser_state*>(userdata);
    if (filelist && filelist[0]) {
        st->result = filelist[0];
        if (st->result.empty() || st->result.back() != '/') st->result += '/';
    }
    st->done.store(true, std::memory_order_release);
}

}  // namespace

int file_select_ex(const char*, char* path, const char*, int size, int, int)
{
    if (plat_headless() || !path || size <= 0) return 0;
    char start[2048];
    if (!a4_resolve_read(path, start, sizeof start)) SDL_strlcpy(start, path, sizeof start);

    // Static: the callback may still arrive after an early return elsewhere,
    // so its target must outlive this call.
    static chooser_state st;
    st.result.clear();
    st.done.store(false, std::memory_order_relaxed);
    SDL_ShowOpenFolderDialog(chosen, &st, nullptr, start, false);
    while (!st.done.load(std::memory_order_acquire)) {
        a4_service();
        SDL_Delay(5);
    }
    if (st.result.empty()) return 0;
    a4_ustrzcpy(path, size, st.result.c_str());
    return 1;
}
