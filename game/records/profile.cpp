// The profile record: a new profile's defaults, the checksum, and the file
// image with its checks.
#include "game/records/profile.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "game/records/checksum_mix.h"
#include "game/records/record_name.h"

PROFILE* profile = nullptr;

namespace {

control_t own_controls{};
control_t* live_controls = &own_controls;
void (*make_default_controls)(control_t*) = nullptr;

constexpr uint32_t START = 0x6A09E667u;
constexpr size_t CHECKSUM_AT = offsetof(PROFILE, checksum);

// Odd for every position, and different for each, so a change of any one
// word changes the sum by a non-zero multiple.
uint32_t weight(uint32_t i) { return 0x9E3779B1u + 2u * i * 0x7FEB352Du; }

uint32_t word_at(const uint8_t* b)
{
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// Fields read from a file may lack their terminator; every later use
// treats them as C strings.
void terminate_texts(PROFILE* p)
{
    p->name[sizeof p->name - 1] = '\0';
    p->character[sizeof p->character - 1] = '\0';
    p->created[sizeof p->created - 1] = '\0';
    p->last_updated[sizeof p->last_updated - 1] = '\0';
    for (auto& slot : p->best_replay)
        slot[sizeof slot - 1] = '\0';
}

}  // namespace

void profile_use_controls(control_t* controls, void (*defaults)(control_t*))
{
    live_controls = controls ? controls : &own_controls;
    make_default_controls = defaults;
}

control_t* profile_controls() { return live_controls; }

void profile_default_controls(control_t* out)
{
    *out = control_t{};
    if (make_default_controls)
        make_default_controls(out);
}

PROFILE* new_profile_record(const char* name, const char* today)
{
    auto* p = new (std::nothrow) PROFILE{};
    if (!p)
        return nullptr;
    std::memcpy(p->header, PROFILE_HEADER, sizeof p->header);
    copy_name_field(p->name, sizeof p->name, name);
    p->eyecandy = 0;
    p->rejump = 1;
    copy_name_field(p->character, sizeof p->character, "rodney_the_homeboy");
    p->start_floor = 0;
    p->music_volume = 150;
    p->sound_volume = 150;
    copy_name_field(p->created, sizeof p->created, today);
    copy_name_field(p->last_updated, sizeof p->last_updated, today);
    return p;
}

void destroy_profile(PROFILE* p) { delete p; }

uint32_t calc_profile_checksum(const PROFILE* p)
{
    uint8_t image[PROFILE_RECORD_SIZE];
    std::memcpy(image, p, sizeof image);
    std::memset(image + CHECKSUM_AT, 0, 4);
    uint32_t h = START;
    for (uint32_t i = 0; i < PROFILE_RECORD_SIZE / 4; ++i)
        h += word_at(image + 4 * i) * weight(i);
    return checksum_mix(h);
}

std::vector<uint8_t> profile_to_bytes(const PROFILE* p, const control_t* controls)
{
    std::vector<uint8_t> out(PROFILE_FILE_SIZE, 0);
    std::memcpy(out.data(), p, PROFILE_RECORD_SIZE);
    if (controls)
        std::memcpy(out.data() + PROFILE_RECORD_SIZE, controls, sizeof(control_t));
    return out;
}

PROFILE* profile_from_bytes(std::span<const uint8_t> bytes, control_t* controls, bool* got_controls)
{
    if (got_controls)
        *got_controls = false;
    if (bytes.size() < PROFILE_RECORD_SIZE)
        return nullptr;
    auto* p = new (std::nothrow) PROFILE;
    if (!p)
        return nullptr;
    std::memcpy(p, bytes.data(), PROFILE_RECORD_SIZE);
    const int32_t stored = p->checksum;
    if (static_cast<int32_t>(calc_profile_checksum(p)) != stored) {
        delete p;
        return nullptr;
    }
    terminate_texts(p);
    // The name names the profile's folder and files; one that could climb
    // out of the profiles folder makes the profile count as broken.
    if (!profile_name_valid(p->name)) {
        delete p;
        return nullptr;
    }
    // A best-replay name is deleted when its best improves: one that is
    // not a plain file name counts as empty.
    for (auto& slot : p->best_replay) {
        if (slot[0] && !record_name_valid(slot, sizeof slot))
            std::memset(slot, 0, sizeof slot);
    }
    // The controls change only for a profile that loads, and only when the
    // whole control record is there.
    if (bytes.size() >= PROFILE_FILE_SIZE && controls) {
        std::memcpy(controls, bytes.data() + PROFILE_RECORD_SIZE, sizeof(control_t));
        if (got_controls)
            *got_controls = true;
    }
    return p;
}

void profile_date_text(char out[16], int year, int month, int day)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d-%s%d-%s%d", year, month < 10 ? "0" : "", month, day < 10 ? "0" : "", day);
    copy_name_field(out, 16, text);
}

void profile_today(char out[16])
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    profile_date_text(out, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
