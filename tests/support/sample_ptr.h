// A sample destroyed with its owner, for tests that load samples.
#pragma once

#include <memory>

#include "sound/a4_sound.h"

struct sample_deleter {
    void operator()(SAMPLE* s) const { destroy_sample(s); }
};
using sample_ptr = std::unique_ptr<SAMPLE, sample_deleter>;
