// How a menu looks: one line of text per item, the marker before the
// selected one, and the extras of the start-floor and character items.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "a4/a4_datafile.h"
#include "a4/a4_font.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "game/frontend/menu_internal.h"

int menu_last_index(const MENU_ITEM* items)
{
    for (int i = 0; i < MENU_MAX_ITEMS - 1; ++i) {
        if (items[i].flags & MENU_LAST)
            return i;
    }
    return MENU_MAX_ITEMS - 1;
}

int menu_selected_index(const MENU_ITEM* items)
{
    const int last = menu_last_index(items);
    for (int i = 0; i <= last; ++i) {
        if (items[i].flags & MENU_SELECTED)
            return i;
    }
    return 0;
}

namespace {

// Appends to a line without ever passing its end.
void append(char* out, int size, const char* text)
{
    const size_t used = std::strlen(out);
    if (used + 1 < static_cast<size_t>(size))
        std::snprintf(out + used, size - used, "%s", text);
}

void slider_string(const MENU_ITEM* item, const MENU_SLIDER* s, char* out, int size)
{
    std::snprintf(out, size, "%s: ", item->text);
    if (s->step <= 0 || s->max <= s->min)
        return;
    const int total = std::min((s->max - s->min) / s->step, 64);
    const int filled = std::clamp((s->value - s->min) / s->step, 0, total);
    // The menu font draws '}' as a filled block and '{' as an empty one.
    for (int i = 0; i < total; ++i)
        append(out, size, i < filled ? "}" : "{");
}

const char* selection_label(const MENU_SELECTION* s)
{
    // Selection values come from the options and profile files: an index
    // outside the labels shows nothing rather than reading past them.
    const int count = std::clamp(s->count, 0, MENU_SELECTION_LABELS);
    if (s->value < 0 || s->value >= count || !s->labels[s->value])
        return "";
    return s->labels[s->value];
}

bool is_bitmap(const DATAFILE* d, int index)
{
    if (!d || index < 0)
        return false;
    for (int i = 0; i <= index; ++i) {
        if (d[i].type == -1)  // the list's end marker
            return false;
    }
    return d[index].type == DAT_BITMAP && d[index].dat;
}

// The name a character goes by: its folder name up to "_the_" (so
// "rodney_the_homeboy" is Rodney), underscores as spaces, every word
// capitalised.
void character_name(const char* folder, char* out, int size)
{
    std::string name(folder);
    const size_t the = name.find("_the_");
    if (the != std::string::npos && the > 0)
        name.resize(the);
    bool word_start = true;
    for (char& c : name) {
        if (c == '_')
            c = ' ';
        if (word_start && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        word_start = c == ' ';
    }
    std::snprintf(out, size, "%s", name.c_str());
}

// "Character: Rodney", cut short (with "...") where it would reach into the
// preview beside it.
void character_line(const MENU_ITEM& item, const MENU_NUMBER* n, const FONT* f, int room, char* out, int size)
{
    std::snprintf(out, size, "%s:", item.text);
    if (!n || !n->name || !n->name[0])
        return;
    char name[128];
    character_name(n->name, name, sizeof name);
    std::string shown = name;
    bool cut = false;
    auto line = [&] { return std::string(item.text) + ": " + shown + (cut ? "..." : ""); };
    while (!shown.empty() && text_length(f, line().c_str()) > room) {
        shown.pop_back();
        cut = true;
    }
    if (!shown.empty())
        std::snprintf(out, size, "%s", line().c_str());
}

}  // namespace

void build_menu_string(const MENU_ITEM* item, char* out, int size)
{
    if (!out || size <= 0)
        return;
    out[0] = '\0';
    if (!item)
        return;
    const uint32_t f = item->flags;
    if ((f & MENU_SLIDER_ITEM) && item->data) {
        slider_string(item, static_cast<const MENU_SLIDER*>(item->data), out, size);
    } else if ((f & MENU_SELECTION_ITEM) && item->data) {
        std::snprintf(out, size, "%s: %s", item->text, selection_label(static_cast<const MENU_SELECTION*>(item->data)));
    } else if ((f & MENU_YESNO) && item->data) {
        std::snprintf(out, size, "%s: %s", item->text, *static_cast<const int32_t*>(item->data) ? "YES" : "NO");
    } else if ((f & MENU_KEY) && item->data) {
        char name[32];
        key_to_str(*static_cast<const int32_t*>(item->data), name, sizeof name);
        std::snprintf(out, size, "%s: (%s)", item->text, name);
    } else if (f & (MENU_NUMBER_ITEM | MENU_CHARACTER)) {
        std::snprintf(out, size, "%s:", item->text);
    } else {
        std::snprintf(out, size, "%s", item->text);
    }
}

void draw_menu(BITMAP* bmp, MENU_ITEM* items, MENU_PARAMS* params, int x, int y, int step_in)
{
    if (!bmp || !items || !params || !params->font)
        return;
    const int h = params->text_height - 12;
    const int last = menu_last_index(items);
    for (int i = 0; i <= last; ++i) {
        const MENU_ITEM& item = items[i];
        const int tx = x + step_in * i;
        const int ty = y + i * h;
        if ((item.flags & MENU_KEY) && item.data) {
            char name[32];
            key_to_str(*static_cast<const int32_t*>(item.data), name, sizeof name);
            char label[160];
            std::snprintf(label, sizeof label, "%s:", item.text);
            textout_ex(bmp, params->font, label, tx, ty, -1, -1);
            // The names line up 101 pixels in; a label too wide for that
            // in the menu font pushes its name right instead of under it.
            const int gap = text_length(params->font, " ");
            const int name_x = std::max(101, text_length(params->font, label) + gap);
            textout_ex(bmp, params->font, name, tx + name_x, ty, -1, -1);
        } else if ((item.flags & MENU_CHARACTER) && items[0].data) {
            // The chosen character's name, left of its preview.
            const MENU_NUMBER* n = static_cast<const MENU_NUMBER*>(items[0].data);
            const int preview_left = 244 - (n->preview ? n->preview->w / 2 : 0);
            char line[256];
            character_line(item, n, params->font, preview_left - 8, line, sizeof line);
            textout_ex(bmp, params->font, line, tx, ty, -1, -1);
        } else {
            char line[256];
            build_menu_string(&item, line, sizeof line);
            textout_ex(bmp, params->font, line, tx, ty, -1, -1);
        }
        if ((item.flags & MENU_SELECTED) && params->marker)
            draw_sprite(bmp, params->marker, tx - params->marker->w - 3, ty - 3);
        if (item.flags & MENU_NUMBER_ITEM) {
            static constexpr int offsets[3] = {215, 236, 252};
            for (int k = 0; k < 3; ++k) {
                const int index = params->number_index + k;
                if (is_bitmap(params->numbers, index))
                    draw_sprite(bmp, static_cast<BITMAP*>(params->numbers[index].dat), tx + offsets[k], ty + 10);
            }
        }
        // The character item is always the first of its menu, so the
        // preview is the first item's.
        if ((item.flags & MENU_CHARACTER) && items[0].data) {
            BITMAP* preview = static_cast<const MENU_NUMBER*>(items[0].data)->preview;
            if (preview)
                draw_sprite(bmp, preview, tx + 244 - preview->w / 2, ty + h + 10 - preview->h);
        }
    }
}
