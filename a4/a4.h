// The compatibility layer's public interface, as the game includes it.
#pragma once

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_draw.h"
#include "a4/a4_errno.h"
#include "a4/a4_fixed.h"
#include "a4/a4_font.h"
#include "a4/a4_input.h"
#include "a4/a4_sprite.h"
#include "a4/a4_system.h"
#include "a4/a4_text.h"
#include "a4/a4_timer.h"
