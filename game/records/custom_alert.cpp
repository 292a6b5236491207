// Reports of broken characters. The alert the player sees belongs to the
// front end, which sits above the records; it registers itself here.
#include "game/records/custom.h"

#include <cstdio>

#include "a4/a4_system.h"

namespace {

custom_alert_fn alert_hook = nullptr;

}  // namespace

void custom_set_alert(custom_alert_fn fn) { alert_hook = fn; }

void custom_report(const char* line1, const char* line2)
{
    if (alert_hook) {
        alert_hook(line1, line2);
        return;
    }
    alert("CUSTOM CHARACTER", line1, line2, "OK", nullptr, 0, 0);
}

void custom_report_file(const char* format, const char* file, const char* line2)
{
    // Paths of characters are shorter than this; a longer one is cut, which
    // only shortens the message.
    char line1[1200];
    std::snprintf(line1, sizeof line1, format, file ? file : "");
    custom_report(line1, line2);
}
