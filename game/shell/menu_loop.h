// The main menu between games: what each item leads to, games started from
// it, replays watched from the browser, and the first start's profile.
#pragma once

// The menu's font, marker, greeting line and own controls, once start-up
// has loaded the data.
void prepare_main_menu();
// Runs the main menu until "Exit" or a close request.
void run_main_menu();
