/*
 * Turns a profile record into aligned text, built up line by line in a string. Four page functions
 * each return one block, and the full statistics text puts a heading with name, date and rank
 * before them and joins them in a fixed order. The record is only read, and its text fields must
 * be terminated, since they are printed as C strings. Rows without a useful value are mostly left
 * out, and averages are printed only where their divisor is above zero.
 */
#include "game/records/profile_stats.h"

#include <cstdarg>
#include <cstdio>

#include "a4/a4_printf.h"
#include "game/records/profile.h"
#include "game/records/rank.h"

// Matched by index with the profile's combo_counts, so the order must not change.
const char* const comboNames[10] = {"Good:",    "Sweet:",   "Great:",     "Super:",    "WOW:",
                                    "Amazing:", "Extreme:", "Fantastic:", "Splendid:", "No way!"};
// Each label is padded to 20 characters, the width of the other labels on the basic page, so that
// the numbers line up. The index is that of best_js.
const char* const jcLabels[5] = {"Singles in a Row:   ", "Doubles in a Row:   ", "Triples in a Row:   ",
                                 "Quadruples in a Row:", "Quintuples in a Row:"};

namespace {

// Appends one formatted line to the page built so far.
void add(std::string& page, const char* format, ...) A4_PRINTF(2, 3);
void add(std::string& page, const char* format, ...)
{
    char line[512];
    va_list ap;
    va_start(ap, format);
    const int n = std::vsnprintf(line, sizeof line, format, ap);
    va_end(ap);
    // vsnprintf returns the full length even when the line was cut, so the length is limited to
    // the 511 characters that line can hold. A formatting error gives a negative result and adds
    // nothing.
    if (n > 0)
        page.append(line, static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1);
}

const char* plural(int n) { return n >= 2 ? "s" : ""; }

}  // namespace

// Once a unit is present, the smaller ones are printed even when they are 0: 3600 gives "1 hour, 0
// minute, 0 second", and 90061 gives "1 day, 1 hour, 1 minute, 1 second". Zero and negative times
// fall through to "none".
std::string profile_time_text(int32_t t)
{
    const int s = t % 60, m = (t / 60) % 60, h = (t / 3600) % 24, d = t / 86400;
    std::string out;
    if (t >= 86400)
        add(out, "%d day%s, %d hour%s, %d minute%s, %d second%s", d, plural(d), h, plural(h), m, plural(m), s,
            plural(s));
    else if (h > 0)
        add(out, "%d hour%s, %d minute%s, %d second%s", h, plural(h), m, plural(m), s, plural(s));
    else if (m > 0)
        add(out, "%d minute%s, %d second%s", m, plural(m), s, plural(s));
    else if (s > 0)
        add(out, "%d second%s", s, plural(s));
    else
        out = "none";
    return out;
}

std::string profile_data_page_general(const PROFILE* p, const char* pad)
{
    if (!pad)
        pad = "";
    std::string page;
    add(page, "Created:        %s%s\n", pad, p->created);
    page += "\n";
    add(page, "Time played:    %s%s\n", pad, profile_time_text(p->time_played).c_str());
    // The custom-games column starts at the same place for every count of
    // up to eleven characters.
    const int digits = std::snprintf(nullptr, 0, "%d", p->games_played);
    // A count of 5 has one digit and gets ten spaces, and 1234 gets seven, so count and gap
    // together take eleven characters. A longer count gets no gap, which also keeps the
    // subtraction from going below zero.
    const std::string gap(digits < 11 ? static_cast<size_t>(11 - digits) : 0, ' ');
    add(page, "Games played:   %s%d     %s  Custom games played:  %5d\n", pad, p->games_played, gap.c_str(),
        p->custom_games_played);
    add(page, "Games quit:     %s%d\n", pad, p->games_quit);
    page += "\n";
    return page;
}

std::string profile_data_page_basic(const PROFILE* p)
{
    std::string page;
    // Guards the per-game averages against division by zero in a new profile. They are
    // whole-number divisions, so 1000 points in 3 games show as 333.
    const bool played = p->games_played > 0;
    add(page, "Best score ever:    %7d\n", p->best_score);
    if (played)
        add(page, "Avg score per game: %7d\n", p->total_score / p->games_played);
    add(page, "Total score:        %7d\n", p->total_score);
    add(page, "Highest floor ever: %7d\n", p->best_floor);
    if (played)
        add(page, "Avg floors per game:%7d\n", p->floors_jumped / p->games_played);
    add(page, "Floors jumped:      %7d\n", p->floors_jumped);
    if (p->best_no_combo_floor != 0)
        add(page, "Top Floor, No Combo:%7d\n", p->best_no_combo_floor);
    add(page, "Best combo ever:    %7d\n", p->best_combo);
    if (played)
        add(page, "Avg combos per game:%7d\n", p->combos_jumped / p->games_played);
    // Has its own guard because games may have been played without a single combo.
    if (p->combos_jumped > 0)
        add(page, "Avg combo length:   %7d\n", p->total_combo_floors / p->combos_jumped);
    add(page, "Combos jumped:      %7d\n", p->combos_jumped);
    if (p->best_lost_combo > 0)
        add(page, "Longest Lost Combo: %7d\n", p->best_lost_combo);
    // Summed as the sequences are listed: in 32 bits, wrapping.
    uint32_t sum = 0;
    for (int i = 0; i < 5; ++i) {
        if (p->best_js[i] > 0)
            add(page, "%s%7d\n", jcLabels[i], p->best_js[i]);
        // Added as unsigned because signed overflow is undefined in C++; the sum is turned back to
        // signed only for the test below.
        sum += static_cast<uint32_t>(p->best_js[i]);
    }
    if (static_cast<int32_t>(sum) > 0)
        page += "\n";
    return page;
}

std::string profile_data_page_advanced(const PROFILE* p)
{
    std::string page;
    for (int n = 1; n <= 5; ++n) {
        if (p->best_cc[n - 1] > 0)
            add(page, "Clock Challenge %d:  %7d\n", n, p->best_cc[n - 1]);
    }
    if (p->best_cc[0] > 0)
        page += "\n";
    for (int n = 1; n <= 5; ++n) {
        // The second test keeps a challenge with a best but no counted games from dividing by
        // zero.
        if (p->best_cc[n - 1] > 0 && p->cc_games[n - 1] > 0)
            add(page, "Average CC %d:       %7d\n", n, p->cc_total[n - 1] / p->cc_games[n - 1]);
    }
    if (p->cc_total[0] > 0)
        page += "\n";
    // Remembers whether a reward row was printed, so that the blank line appears only after at
    // least one.
    bool any = false;
    for (int i = 0; i < 10; ++i) {
        if (p->combo_counts[i] > 0) {
            add(page, "%-12s        %7d\n", comboNames[i], p->combo_counts[i]);
            any = true;
        }
    }
    if (any)
        page += "\n";
    return page;
}

std::string profile_data_page_extra(const PROFILE* p)
{
    std::string page;
    add(page, "Total jumps:    %d\n", p->total_jumps);
    page += "\n";
    return page;
}

std::string profile_stats_text(const PROFILE* p)
{
    std::string text = "SKY HOPPER 1.4 PROFILE\n";
    text += std::string(46, '*') + "\n";
    add(text, "Profile name:          %s\n", p->name);
    add(text, "Last updated:          %s\n", p->last_updated);
    add(text, "Rank:                  %s\n", get_rank(p));
    // Seven spaces after the page's 16-character labels put the values at column 23, in line with
    // those of the three heading rows above.
    text += profile_data_page_general(p, "       ");
    text += profile_data_page_basic(p);
    text += profile_data_page_advanced(p);
    text += profile_data_page_extra(p);
    text += "\n";
    return text;
}
