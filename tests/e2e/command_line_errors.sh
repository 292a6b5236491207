#!/usr/bin/env bash
# Mistyped command lines end at once with one line on standard error and
# status 2, before anything starts: no user folder, no log, no settings file
# (the video driver does not even exist). The replay checker refuses the
# same lines under its own name. A word of one dash still goes to the game's
# own rule, with its message.
set -u
. "$(dirname "$0")/../support/game_script.sh"
checker="$build/qzrcheck"
user="$work/user"

# Case: the command line | the line on standard error
while IFS='|' read -r args want; do
    [ -n "$args" ] || continue
    # shellcheck disable=SC2086
    SDL_VIDEO_DRIVER=no-such-driver "$exe" --user-dir "$user" $args >"$work/out" 2>"$work/err"
    status=$?
    [ $status -eq 2 ] || fail "$args: status $status"
    [ "$(cat "$work/err")" = "$want" ] || fail "$args: standard error: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$args: standard output: $(cat "$work/out")"
    [ ! -e "$user" ] || fail "$args: the user folder was made: $(find "$user")"
done <<'CASES'
--bogus|skyhopper: unknown option '--bogus' (see --help)
--bogus-option replay.qzr|skyhopper: unknown option '--bogus-option' (see --help)
--headless --Fullscreen|skyhopper: unknown option '--Fullscreen' (see --help)
--window|skyhopper: option '--window' needs a value (see --help)
--window 800|skyhopper: invalid value '800' for option '--window' (see --help)
--renderer classic|skyhopper: invalid value 'classic' for option '--renderer' (see --help)
--sim-speed fast -check x.qzr|skyhopper: invalid value 'fast' for option '--sim-speed' (see --help)
--gamepad-mappings|skyhopper: option '--gamepad-mappings' needs a value (see --help)
CASES

# Without --user-dir the default folder below the data home stays unmade too.
SDL_VIDEO_DRIVER=no-such-driver "$exe" --bogus >/dev/null 2>"$work/err"
[ $? -eq 2 ] || fail "default folder: status"
[ -z "$(find "$work/home" -mindepth 3 -print -quit)" ] || fail "a folder was made: $(find "$work/home")"
[ -z "$(find "$work" -maxdepth 1 -name 'log.txt' -print -quit)" ] || fail "a log was written"

# The checker: the same refusals under its name, no report line.
out=$("$checker" --bogus "$work/x.qzr" 2>"$work/err"); status=$?
[ $status -eq 2 ] || fail "qzrcheck --bogus: status $status"
[ "$(cat "$work/err")" = "qzrcheck: unknown option '--bogus' (see --help)" ] || fail "qzrcheck: $(cat "$work/err")"
[ -z "$out" ] || fail "qzrcheck printed a report: $out"
"$checker" "$work/x.qzr" --sim-trace 2>"$work/err" >/dev/null
[ $? -eq 2 ] || fail "qzrcheck --sim-trace without a file"
grep -qx "qzrcheck: option '--sim-trace' needs a value (see --help)" "$work/err" || fail "qzrcheck: $(cat "$work/err")"
# Options of the game it has no use for are still accepted.
"$checker" --data "$work" --window 800x600 "$work/x.qzr" >"$work/out" 2>&1
[ $? -eq 1 ] || fail "qzrcheck with the game's options: $(cat "$work/out")"
grep -q 'status="error">x.qzr<' "$work/out" || fail "qzrcheck error line: $(cat "$work/out")"

# Every option of the help is known to the check: each one given with a value
# of the form its help names ends normally (here at --version).
"$exe" --help | sed -n 's/^  \(--[a-z-]*\)\( [^ ]*\)\? .*/\1\2/p' >"$work/options"
[ "$(wc -l <"$work/options")" -gt 20 ] || fail "options not found in the help"
while read -r name value; do
    case "$value" in
        DIR|FILE|SCRIPT) value="$work/some" ;;
        F|N) value=2 ;;
        LIST) value=1,2 ;;
        WxH) value=800x600 ;;
        NAME) value=$([ "$name" = --renderer ] && echo faithful || echo linear) ;;
        on\|off) value=on ;;
    esac
    # shellcheck disable=SC2086
    SDL_VIDEO_DRIVER=no-such-driver "$exe" $name $value --version >/dev/null 2>"$work/err" ||
        fail "$name $value: $(cat "$work/err")"
done <"$work/options"

# A single-dash word is the game's: its message and status 1, as before.
timeout -k 5 60 "$exe" --headless --data "$build" --user-dir "$work/game" -jumps x.qzr >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "-jumps without -check: status"
grep -q 'is not a valid option.' "$work/err" || fail "-jumps: $(cat "$work/err")"
echo "ok"
