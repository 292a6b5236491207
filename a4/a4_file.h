// The layer's file services in one include: packfiles, file names,
// listings, configuration and the folder chooser.
#pragma once

#include "a4/a4_config.h"
#include "a4/a4_file_select.h"
#include "a4/a4_filelist.h"
#include "a4/a4_filename.h"
#include "a4/a4_packfile.h"
#include "a4/a4_unicode.h"
