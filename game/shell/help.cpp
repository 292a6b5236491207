/*
 * Joins the fixed usage lines with the generated option lines and passes the text to the shared
 * help and version printer.
 */
#include "game/shell/help.h"

#include "game/shell/main_port.h"

std::string help_text()
{
    return "Usage: skyhopper [options] [replay.qzr | profile.qzp]\n"
           "       skyhopper -check [-tiny|-jumps|-combos|-sd|-keys|-all] replay.qzr\n"
           "\n"
           "Options:\n" +
           option_help_lines(OPT_GAME_HELP);
}

int answer_help_or_version(int argc, char** argv) { return print_help_or_version(help_text(), argc, argv); }
