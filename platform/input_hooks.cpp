// The fake that tests may put in place of the SDL-bound input parts.
#include "platform/input_state.h"

namespace {
input_hooks g_hooks;
bool g_installed = false;
}  // namespace

void input_set_hooks(const input_hooks* hooks)
{
    g_installed = hooks != nullptr;
    g_hooks = hooks ? *hooks : input_hooks{};
}

const input_hooks* input_active_hooks() { return g_installed ? &g_hooks : nullptr; }
