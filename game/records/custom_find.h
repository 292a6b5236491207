// Finding character folders under "characters/" across the user folder and
// the data folders.
#pragma once

#include <string>
#include <vector>

// The folder name of a character may become part of a path and fills a
// record field: not empty, not beginning with '.', no separator ('/', '\',
// ':'), no control character, and shorter than the field.
bool custom_folder_name_ok(const char* name);

// The names of the character folders, in listing order (sorted, a user
// folder hiding a data folder of the same name). One listing fills the
// list, so what was counted and what is loaded can never disagree.
std::vector<std::string> custom_find_folders();
