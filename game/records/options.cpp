#include "game/records/options.h"

#include <cstring>

#include "a4/a4_filelist.h"
#include "a4/a4_packfile.h"
#include "game/records/checksum_mix.h"
#include "game/records/record_name.h"
#include "game/records/replay_list.h"

OPTIONS options;

namespace {

constexpr uint32_t START = 0x3C6EF372u;

uint32_t u(int32_t v) { return static_cast<uint32_t>(v); }
uint32_t sc(char c) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c))); }

// The settings that index the game's tables (eye-candy labels, floor
// sizes, start speeds, gravities): a record holding any other value would
// have the menus and custom games read outside them.
bool settings_in_range(const OPTIONS* o)
{
    return o->eyecandy >= 0 && o->eyecandy <= 2 && o->floor_size >= 0 && o->floor_size <= 4 &&
           o->start_speed >= 0 && o->start_speed <= 5 && o->gravity >= 0 && o->gravity <= 2;
}

void terminate_texts(OPTIONS* o)
{
    o->ad_date1[sizeof o->ad_date1 - 1] = '\0';
    o->ad_date2[sizeof o->ad_date2 - 1] = '\0';
    o->ad_link[sizeof o->ad_link - 1] = '\0';
    o->ad_image[sizeof o->ad_image - 1] = '\0';
    o->profile_name[sizeof o->profile_name - 1] = '\0';
}

}  // namespace

void reset_options(OPTIONS* o)
{
    *o = OPTIONS{};
    o->eyecandy = 0;
    o->rejump = 1;
    o->fullscreen = 0;
    o->floor_shrink = 1;
    o->floor_size = 1;
    o->start_speed = 5;
    o->speed_increase = 1;
    o->gravity = 1;
    o->music_volume = 150;
    o->sound_volume = 150;
    o->sort_method = 1;
    copy_name_field(o->ad_date1, sizeof o->ad_date1, "2001-12-22");
    copy_name_field(o->ad_date2, sizeof o->ad_date2, "1111-22-33");
    copy_name_field(o->ad_link, sizeof o->ad_link, "https://skyhopper.invalid/");
    copy_name_field(o->ad_image, sizeof o->ad_image, "default.dat");
    o->ad_image_size = static_cast<int32_t>(file_size_ex("data/com/default.dat"));
    copy_name_field(o->profile_name, sizeof o->profile_name, "guest");
    o->times_started = 0;
}

uint32_t generate_options_checksum(const OPTIONS* o)
{
    // Each integer with its own offset and odd weight, every byte of the
    // four texts (after their terminators too) with an odd weight of its
    // position: a change of any one covered byte changes the sum.
    const int32_t fields[10] = {o->eyecandy,   o->rejump,          o->fullscreen, o->floor_shrink, o->floor_size,
                                o->start_speed, o->speed_increase, o->gravity,    o->music_volume, o->sound_volume};
    uint32_t h = START;
    for (uint32_t i = 0; i < 10; ++i)
        h += (u(fields[i]) + 3u * i + 1u) * (0x846CA68Bu + 2u * i * 0x27D4EB2Fu);
    uint32_t pos = 0;
    for (const auto* text : {o->ad_date1, o->ad_date2})
        for (size_t k = 0; k < 16; ++k, ++pos)
            h += sc(text[k]) * (0x01000193u + 2u * pos);
    for (const auto* text : {o->ad_link, o->ad_image})
        for (size_t k = 0; k < 256; ++k, ++pos)
            h += sc(text[k]) * (0x01000193u + 2u * pos);
    h += u(o->ad_image_size) * 0xD35A2D97u;
    return checksum_mix(h);
}

bool options_from_bytes(OPTIONS* o, const uint8_t* bytes, size_t size)
{
    if (!bytes || size < OPTIONS_SIZE) {
        reset_options(o);
        return false;
    }
    std::memcpy(o, bytes, OPTIONS_SIZE);
    if (u(o->checksum) != generate_options_checksum(o) || !settings_in_range(o)) {
        reset_options(o);
        return false;
    }
    terminate_texts(o);
    // The name is not covered by the checksum, and it names the profile
    // loaded at start-up: one that could leave the profiles folder is not
    // used.
    if (!profile_name_valid(o->profile_name))
        copy_name_field(o->profile_name, sizeof o->profile_name, "guest");
    return true;
}

void load_options(OPTIONS* o, PACKFILE* f)
{
    uint8_t bytes[OPTIONS_SIZE];
    const int got = f ? pack_fread(bytes, sizeof bytes, f) : 0;
    options_from_bytes(o, bytes, got > 0 ? static_cast<size_t>(got) : 0);
    set_sort_method(o->sort_method);
}

bool save_options(OPTIONS* o, PACKFILE* f)
{
    o->sort_method = get_sort_method();
    o->checksum = static_cast<int32_t>(generate_options_checksum(o));
    return pack_fwrite(o, static_cast<int>(OPTIONS_SIZE), f) == static_cast<int>(OPTIONS_SIZE);
}
