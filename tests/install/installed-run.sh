#!/usr/bin/env bash
# Installs BUILD_DIR into a temporary DESTDIR under a prefix it was not built for, then
# runs the installed program from another folder with SOURCE_DIR out of reach (hidden
# under an empty mount where the system allows it; else the log must still show the
# installed data folder in use). Fails on any warning or error (a missing text, car or
# track file), on fewer cars or worlds than the data lists, or without a log file.
set -euo pipefail
build="$1" source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root" prefix=/opt/trevolant
DESTDIR="$root" cmake --install "$build" --prefix "$prefix" >/dev/null
program="$root$prefix/bin/trevolant"
data="$root$prefix/share/trevolant"
for f in bin/trevolant share/trevolant/cars/garage.toml share/trevolant/text/en.toml share/trevolant/text/de.toml share/trevolant/text/es.toml share/man/man6/trevolant.6 \
         share/applications/example.trevolant.Trevolant.desktop share/metainfo/example.trevolant.Trevolant.metainfo.xml \
         share/icons/hicolor/scalable/apps/example.trevolant.Trevolant.svg \
         share/icons/hicolor/48x48/apps/example.trevolant.Trevolant.png share/trevolant/icons/trevolant-64.png \
         share/doc/trevolant/LICENSE \
         share/doc/trevolant/NOTICES.md; do
  [ -e "$root$prefix/$f" ] || { echo "installed-run: $f was not installed" >&2; exit 1; }
done

mkdir -p "$work/elsewhere" "$work/state"
hide=()
if unshare -m true 2>/dev/null; then
  hide=(unshare -m sh -c 'mount -t tmpfs none "$0" && exec "$@"' "$source")
else
  echo "installed-run: cannot hide the source tree here (no mount namespace); checking the log's data folder only"
fi
status=0
run() {  # NAME ARGS...: one headless run; its output to $work/NAME.out
  local name="$1"; shift
  (cd "$work/elsewhere" && XDG_STATE_HOME="$work/state" "${hide[@]}" "$program" --headless --prefs "$work/$name.db" \
     --frames 30 --report - "$@" >"$work/$name.out" 2>&1) || { echo "installed-run: $name exited with $?" >&2; status=1; }
  if grep -E '\[(warning|error)\]|no text for the term' "$work/$name.out" >&2; then
    echo "installed-run: $name logged the lines above" >&2; status=1
  fi
  local log="$work/state/trevolant/trevolant.log"
  [ -s "$log" ] || { echo "installed-run: $name wrote no log file" >&2; status=1; return; }
  grep -q "started; data folder: $data\$" "$log" || { echo "installed-run: $name did not use $data:" >&2; head -3 "$log" >&2; status=1; }
  # Every car of the garage and every world of the track lists.
  local cars worlds
  cars=$(grep -c '^\[\[car\]\]' "$data/cars/garage.toml" || true)
  worlds=$(sed -n 's/^traffic *= *\[\(.*\)\]/\1/p' "$data/tracks/worlds.toml" | tr ',' '\n' | grep -c .)
  grep -q "scene: $cars cars, $worlds traffic and " "$log" || { echo "installed-run: $name did not load $cars cars and $worlds traffic worlds:" >&2; grep 'scene:' "$log" >&2; status=1; }
}
run traffic --mode traffic --autopilot
run drift --mode drift
run race --mode race
exit "$status"
