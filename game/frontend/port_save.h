// Saving the persistent state whenever the menus change a setting.
#pragma once

// With a current profile: "hopper.cfg", then the profile with the options'
// settings. Without one nothing is written.
void port_save_state();
