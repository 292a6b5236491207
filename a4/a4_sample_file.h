// Samples from WAV and VOC files, read through packfiles.
#pragma once

#include "sound/a4_sound.h"

struct PACKFILE;

SAMPLE* load_wav(const char* filename);
SAMPLE* load_wav_pf(PACKFILE* f);
SAMPLE* load_voc(const char* filename);
SAMPLE* load_voc_pf(PACKFILE* f);
// Chooses the reader by the file name's extension (".wav" or ".voc").
SAMPLE* load_sample(const char* filename);
