// Modal notices and yes/no questions drawn over the screen, and the
// one-line notice that does not wait.
#pragma once

// -1 for "yes", 0 for "no" (always 0 for a notice). title and text may be
// null.
int my_alert(const char* title, const char* text, int question, int show_continue);
void line_alert(const char* text);
// The alert for broken custom characters (registered with custom_set_alert).
void custom_alert(const char* line1, const char* line2);
