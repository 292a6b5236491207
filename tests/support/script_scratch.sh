# Sourced by the test scripts once they have made their folder "$work" (the
# one CTest names on their command line): what the programs they start write
# outside the folders given to them (the home folder, the default user folder
# below the data home, temporary files) lands in "$work" too.
mkdir -p "$work/home/.local/share" "$work/home/.config" "$work/home/.cache" "$work/tmp"
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_CACHE_HOME="$work/home/.cache" TMPDIR="$work/tmp"
