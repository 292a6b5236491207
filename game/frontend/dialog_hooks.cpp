/*
 * Passes the front end's custom_alert to the records through custom_set_alert.
 */
#include "game/frontend/dialog_hooks.h"

#include "game/frontend/alert.h"
#include "game/records/custom.h"

void install_dialog_hooks() { custom_set_alert(custom_alert); }
