// The main datafile's fonts and pictures as the screens use them. A missing
// object or one of another kind gives none, and the screens draw around it,
// so a damaged data file shows gaps instead of crashing.
#pragma once

#include "a4/a4_datafile.h"
#include "game/sim/draw.h"

struct BITMAP;
struct FONT;

// Indexes of the main datafile's objects that the front-end screens use.
enum : int {
    OBJ_NO_BUTTON_ON = 7,
    OBJ_NO_BUTTON = 8,
    OBJ_YES_BUTTON = 10,
    OBJ_YES_BUTTON_ON = 11,
    OBJ_INSTRUCTIONS = 70,
    OBJ_SELECTOR_DECORATION = 73,
    OBJ_RANK_BADGE_FIRST = 74,
    OBJ_PAPER = 86,
    OBJ_WELCOME_PANEL = 87,
    OBJ_MESSAGE_PANEL = 88,
    OBJ_TITLE = 125,
    OBJ_BACKGROUND = 126,
    FONT_CREDITS_BIG = 50,
    FONT_MENU = 51,
    FONT_CREDITS_SMALL = 52,
    FONT_STATS = 53,
    FONT_SMALL = 54,
};

inline const DATAFILE* frontend_object(int index, int type)
{
    if (!data || index < 0)
        return nullptr;
    for (int i = 0; i <= index; ++i)
        if (data[i].type == -1)
            return nullptr;
    return data[index].type == type && data[index].dat ? &data[index] : nullptr;
}

inline FONT* frontend_font(int index)
{
    const DATAFILE* d = frontend_object(index, DAT_FONT);
    return d ? static_cast<FONT*>(d->dat) : nullptr;
}

inline BITMAP* frontend_bitmap(int index)
{
    const DATAFILE* d = frontend_object(index, DAT_BITMAP);
    return d ? static_cast<BITMAP*>(d->dat) : nullptr;
}
