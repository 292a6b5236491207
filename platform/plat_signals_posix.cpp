// Headless runs switch off SDL's own signal handling, so SIGINT and SIGTERM
// are turned into quit requests here. The handler only sets a flag; the
// second signal of a kind gets the default action, so a stuck run can still
// be interrupted.
#include <csignal>

#include "platform/plat_state.h"

namespace {
volatile std::sig_atomic_t g_signal_quit = 0;

extern "C" void on_quit_signal(int) { g_signal_quit = 1; }
}  // namespace

void plat_install_signal_handlers()
{
    struct sigaction sa = {};
    sa.sa_handler = on_quit_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

bool plat_signal_quit_pending() { return g_signal_quit != 0; }

void plat_clear_signal_quit() { g_signal_quit = 0; }
