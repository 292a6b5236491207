// Message and choice boxes, titled with the window title.
#include <cstdio>

#include "a4/a4_system.h"
#include "platform/plat_sdl.h"

void allegro_message(const char* format, ...)
{
    char text[4096] = "";
    va_list args;
    va_start(args, format);
    // Always terminated; longer text is cut.
    if (format)
        std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    plat_message_box(window_title, text);
}

int alert(const char* s1, const char* s2, const char* s3, const char* b1, const char* b2, int, int)
{
    char text[1024];
    std::snprintf(text, sizeof text, "%s%s%s%s%s", s1 ? s1 : "", s2 ? "\n" : "", s2 ? s2 : "", s3 ? "\n" : "",
                  s3 ? s3 : "");
    return plat_choice_box(window_title, text, b1 ? b1 : "OK", b2) + 1;
}
