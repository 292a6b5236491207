// The check report: the replay's claimed results beside those of a fresh
// run, in XML, with optional sections chosen by the command-line flags.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/records/game_data.h"
#include "game/records/replay.h"
#include "x87/x87.h"

namespace {

// Builds one XML string from front to back: each piece is formatted and appended in document
// order, and the finished text is returned by value. game_data_report drives the work and only
// reads the game data and the replay it points to. The claimed and the actual results go through
// the same formatter, so both blocks have the same shape and can be compared line by line. The
// tiny form replaces all of that with a single verdict from all_match and returns early. The
// replay's date, name and comment pass through xml_escape before they are inserted.
void add(std::string& out, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

void add(std::string& out, const char* format, ...)
{
    va_list args, again;
    va_start(args, format);
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // An empty piece or a formatting error leaves out as it was.
    if (n > 0) {
        const size_t at = out.size();
        // vsnprintf also writes a terminator, so one extra character is reserved and trimmed
        // afterwards. With 10 characters present and a piece of 5, the string grows to 16, is
        // written from offset 10 and ends at 15.
        out.resize(at + static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data() + at, static_cast<size_t>(n) + 1, format, again);
        out.resize(at + static_cast<size_t>(n));
    }
    va_end(again);
}

// A common view of a replay's and a game's results. ccc and js borrow five-element arrays, so the
// record they come from must outlive it. Callers fill it by position, so the field order matters.
struct results {
    int32_t score, floor, combo, no_combo_floor, lost_combo;
    const int32_t* ccc;
    const int32_t* js;
};

// The five main results, then the levels the replay claims (> 0).
void add_results(std::string& out, const results& v, const REPLAY* claimed)
{
    add(out,
        "      <score>%d</score>\n      <floor>%d</floor>\n      <combo>%d</combo>\n"
        "      <no_combo_floor>%d</no_combo_floor>\n      <lost_combo>%d</lost_combo>\n",
        v.score, v.floor, v.combo, v.no_combo_floor, v.lost_combo);
    // The claim decides which levels appear, whichever results v holds. A level claimed as 2 but
    // reached 0 times is still printed with 0 in the actual block. Level n sits at index n - 1.
    for (int n = 1; n <= 5; ++n) {
        if (claimed->ccc[n - 1] > 0)
            add(out, "      <ccc level=\"%d\">%d</ccc>\n", n, v.ccc[n - 1]);
    }
    for (int n = 1; n <= 5; ++n) {
        if (claimed->js[n - 1] > 0)
            add(out, "      <js level=\"%d\">%d</js>\n", n, v.js[n - 1]);
    }
}

// Exact equality on every value, including levels the replay does not claim, which add_results
// leaves out. A claimed 0 against an actual 4 is therefore a mismatch.
bool all_match(const GAME_DATA* d, const REPLAY* r)
{
    if (d->score != r->score || d->floor != r->floor || d->combo != r->combo ||
        d->no_combo_floor != r->no_combo_floor || d->lost_combo != r->lost_combo)
        return false;
    for (int i = 0; i < 5; ++i) {
        if (d->ccc[i] != r->ccc[i] || d->js[i] != r->js[i])
            return false;
    }
    return true;
}

}  // namespace

// Stops at the terminator or after max_len characters, so a fixed-size field that is filled to its
// last byte can be passed. Each input character is replaced once and the output is not scanned
// again: A&B becomes A&amp;B. Quotes are covered because the result also goes into attributes.
std::string xml_escape(const char* text, size_t max_len)
{
    std::string out;
    for (size_t i = 0; i < max_len && text[i]; ++i) {
        switch (text[i]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += text[i]; break;
        }
    }
    return out;
}

std::string game_data_report(const GAME_DATA* d, const int flags[5])
{
    const REPLAY* r = d->replay;
    std::string out;
    // A replay whose input ran out before its character died did not finish
    // its game; the opening line says so instead of "ok".
    add(out, "<qzrcheck_results file_status=\"%s\" header=\"%c%c%c%c%c%c\" date=\"%s\">\n",
        d->unfinished ? "unfinished" : "ok", r->header[0], r->header[1], r->header[2], r->header[3],
        r->header[4], r->header[5], xml_escape(r->date, sizeof r->date).c_str());

    // The root element is closed here, so the other section flags have no effect in the tiny form.
    if (flags[CMD_TINY]) {
        // An unfinished replay is a mismatch even when all its numbers agree.
        add(out, "  <result>%s</result>\n", !d->unfinished && all_match(d, r) ? "match" : "mismatch");
        out += "</qzrcheck_results>\n";
        return out;
    }

    add(out, "  <player>\n    <name>%s</name>\n  </player>\n", xml_escape(r->name, sizeof r->name).c_str());
    add(out,
        "  <game>\n    <comment>%s</comment>\n    <settings>\n      <floor_shrink>%d</floor_shrink>\n"
        "      <floor_size>%d</floor_size>\n      <speed_increase>%d</speed_increase>\n"
        "      <start_speed>%d</start_speed>\n      <gravity>%d</gravity>\n      <rejump>%d</rejump>\n"
        "    </settings>\n  </game>\n",
        xml_escape(r->comment, sizeof r->comment).c_str(), r->floor_shrink, r->floor_size, r->speed_increase,
        r->start_speed, r->gravity, r->rejump);
    out += "  <results>\n    <claimed_results>\n";
    // The replay is the last argument in this call and in the one for the actual results, which
    // keeps the listed levels identical.
    add_results(out, {r->score, r->floor, r->combo, r->no_combo_floor, r->lost_combo, r->ccc, r->js}, r);
    out += "    </claimed_results>\n    <actual_results>\n";
    add_results(out, {d->score, d->floor, d->combo, d->no_combo_floor, d->lost_combo, d->ccc, d->js}, r);
    out += "    </actual_results>\n";
    if (flags[CMD_COMBOS]) {
        out += "    <combos>\n";
        for (int i = 0; i < d->num_combos; ++i) {
            const COMBO_ENTRY& c = d->combos[i];
            add(out, "      <combo start=\"%d\" end=\"%d\">%d</combo>\n", c.start, c.end, c.length);
        }
        out += "    </combos>\n";
    }
    if (flags[CMD_JUMPS]) {
        out += "    <jumps>\n";
        for (int i = 0; i < d->num_sequences; ++i) {
            const JUMP_SEQUENCE& s = d->sequences[i];
            add(out, "      <sequence dist=\"%d\" start=\"%d\">%d</sequence>\n", s.dist, s.start, s.count);
        }
        out += "    </jumps>\n";
    }
    out += "  </results>\n";
    if (flags[CMD_KEYS])
        add(out, "  <keys>\n    <left>%d</left>\n    <right>%d</right>\n    <jump>%d</jump>\n  </keys>\n", d->left,
            d->right, d->jump);
    if (flags[CMD_SD]) {
        out += "  <sd>\n";
        // The count comes from the replay, so it is limited to the size of the sample arrays
        // before it is used as a loop bound; a negative count gives no entries.
        const int n = r->num_samples < 0 ? 0 : (r->num_samples > REPLAY_SAMPLES ? REPLAY_SAMPLES : r->num_samples);
        for (int j = 0; j < n; ++j) {
            add(out, "    <entry clk=\"%2.2f\" qpc=\"%2.2f\" tme=\"%2.2f\" dns=\"%2.2f\" flr=\"%d\" />\n",
                static_cast<double>(r->clk[j]), static_cast<double>(r->qpc[j]), static_cast<double>(r->tme[j]),
                static_cast<double>(r->dns[j]), x87_to_i32_trunc(x87_from_f32(r->flr[j])));
        }
        out += "  </sd>\n";
    }
    out += "</qzrcheck_results>\n";
    return out;
}

// Takes the sections from the program's command-line flags; game_data_report itself depends only
// on the flags passed to it.
std::string getGameDataXML(const GAME_DATA* d) { return game_data_report(d, cmdline); }
