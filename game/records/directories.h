// The relative names of the game's files and folders. The file layer
// resolves them into the per-user folder or the data folders.
#pragma once

bool get_profiles_dir(char* buf, int size);
bool get_profile_dir_for_profile(char* buf, int size, const char* name);
// Returns whether the character's folder exists.
bool get_character_dir(char* buf, int size, const char* name);
bool get_custom_characters_dir(char* buf, int size);
bool get_logfile_path(char* buf, int size);
bool get_configfile_path(char* buf, int size);
