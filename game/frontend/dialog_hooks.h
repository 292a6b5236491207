// The records report through the front end's dialogs: the hooks they call
// are filled once at start-up.
#pragma once

void install_dialog_hooks();
