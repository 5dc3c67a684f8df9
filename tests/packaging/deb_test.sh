#!/usr/bin/env bash
# The desktop player's Debian package as a family gets it: CPack builds it from the build tree, it
# names the libraries it needs, it holds the program, the assets, the desktop entry (valid for
# desktop-file-validate) and the icons; unpacked into a scratch root (dpkg-deb -x) the installed
# program, started from another folder, finds its assets beside itself and plays from the menu into
# the trip; without its assets it names the folder beside itself, never the build tree's; without a
# display it says so and stops at once; ALSA's own error lines never reach the person.
#   deb_test.sh BUILD WORK     (exit 0 passed, 1 failed, 77 skipped)
set -uo pipefail
build=$(cd "$1" && pwd)
work=$2
fail() {
  echo "FAILED: $*"
  exit 1
}
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate Xvfb file; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: no $tool (Debian: cmake, dpkg-dev, desktop-file-utils, xvfb, file; ./test installs them)"
    exit 77
  fi
done
rm -rf "$work"
mkdir -p "$work/package" "$work/root" "$work/elsewhere" "$work/home"

# --- the package --------------------------------------------------------------------------------
(cd "$work/package" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package") >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(tail -n 20 "$work/cpack.log")"
debs=("$work"/package/airport-trip_*.deb)
[ -f "${debs[0]}" ] || fail "no airport-trip_*.deb in $work/package: $(ls "$work/package")"
deb=${debs[0]}
control=$(dpkg-deb -f "$deb")
for wanted in 'Package: airport-trip' 'Section: games'; do
  grep -qx "$wanted" <<<"$control" || fail "the package's control file lacks '$wanted':
$control"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfreetype6 libpng16-16 libgles2 libgl1 libegl1 libgl1-mesa-dri; do
  grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends does not name $library: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/airport-trip ./usr/share/applications/airport-trip.desktop \
  ./usr/share/airport-trip/fonts/Dimbo.ttf; do
  grep -qx "$file" <<<"$contents" || fail "the package lacks $file"
done
for size in 16 22 24 32 48 64 128 256 512; do
  grep -qx "./usr/share/icons/hicolor/${size}x${size}/apps/airport-trip.png" <<<"$contents" ||
    fail "the package lacks the ${size}x${size} icon"
done
built=$(cd "$build/assets" && find gfx sfx fonts -type f | sort)
packed=$(grep '^./usr/share/airport-trip/' <<<"$contents" | grep -v '/$' | sed 's|^./usr/share/airport-trip/||' | sort)
[ "$built" = "$packed" ] || fail "the package's assets are not the build's: $(diff <(echo "$built") <(echo "$packed") | head)"
grep -q '/\.' <<<"$(grep '^./usr/share/airport-trip/' <<<"$contents")" && fail "the package carries a hidden file"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, $(grep -vc '/$' <<<"$contents") files, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
player=$work/root/usr/bin/airport-trip
file -b "$player" | grep -q 'stripped' && ! file -b "$player" | grep -q 'not stripped' ||
  fail "the packaged program is not stripped: $(file -b "$player")"

# --- the desktop entry --------------------------------------------------------------------------
entry=$work/root/usr/share/applications/airport-trip.desktop
validation=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate has remarks: $validation"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$work/root/usr/bin/$exec_name" ] || fail "the entry starts '$exec_name', which the package does not hold in /usr/bin"
[ -f "$work/root/usr/share/icons/hicolor/48x48/apps/$icon_name.png" ] || fail "the entry's icon '$icon_name' is not in the package"

# --- the unpacked program, from another folder ---------------------------------------------------
cat >"$work/play.txt" <<'SCRIPT'
wait 8
tap-picture gfx/ButtonPlay1.png
wait 2
SCRIPT
on_display() { # on_display COMMAND...: on a virtual X server of its own, on the first free display
  # (the server picks it) and reached on its abstract socket alone, so that nothing is left in /tmp
  local number="$work/display.$BASHPID"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -nolisten unix 3>"$number" >/dev/null 2>&1 &
  local server=$! waited=0 status
  until [ -s "$number" ] || [ "$waited" -ge 200 ]; do
    sleep 0.05
    waited=$((waited + 1))
  done
  DISPLAY=":$(head -n 1 "$number")" "$@"
  status=$?
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  return "$status"
}
run_player() { # run_player LOG ARGUMENTS...: from another folder, on a display of its own
  local log=$1
  shift
  (cd "$work/elsewhere" && on_display env HOME="$work/home" XDG_DATA_HOME= SDL_AUDIODRIVER=dummy \
    timeout 240 "$player" --fast "$@") >"$log" 2>&1
}
run_player "$work/play.log" --mute --script "$work/play.txt" --exit-after 10.5 --trace "$work/trace.jsonl" \
  --screenshot "$work/menu.png" --screenshot-at 7.9 || fail "the unpacked player failed: $(tail -n 20 "$work/play.log")"
grep -q 'not found' "$work/play.log" && fail "the unpacked player misses files: $(grep 'not found' "$work/play.log")"
grep -q '"to":"SceneMenu"' "$work/trace.jsonl" || fail "the unpacked player never reached the menu"
# tap-picture finds Play only where the menu shows it; the ticket counter follows its tap.
grep -q '"to":"SceneBermain1"' "$work/trace.jsonl" || fail "Play on the menu did not lead to the ticket counter"
[ "$(stat -c %s "$work/menu.png" 2>/dev/null || echo 0)" -gt 20000 ] || fail "no picture of the menu at $work/menu.png"
[ -d "$work/home/.local/share/airport-trip" ] ||
  fail "the settings' folder is not under the person's data folder: $(find "$work/home")"
echo "the unpacked player reached the menu and the ticket counter from $work/elsewhere (picture: $work/menu.png)"

# Without its assets it looks beside itself, not in the build tree it came from.
mv "$work/root/usr/share/airport-trip" "$work/root/usr/share/airport-trip.away"
run_player "$work/no-assets.log" --mute --exit-after 0.2
mv "$work/root/usr/share/airport-trip.away" "$work/root/usr/share/airport-trip"
grep -q "asset folder $work/root/usr/share/airport-trip not found" "$work/no-assets.log" ||
  fail "without its assets the player did not name the folder beside it: $(cat "$work/no-assets.log")"

# Without a display: the reason, status 1, at once (not the game running unseen).
started=$(date +%s)
(cd "$work/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$work/home" \
  timeout 60 "$player" --mute --exit-after 30) >"$work/no-display.log" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "without a display the player's status is $status: $(cat "$work/no-display.log")"
grep -q 'no display' "$work/no-display.log" || fail "without a display the player said: $(cat "$work/no-display.log")"
[ $(($(date +%s) - started)) -lt 10 ] || fail "without a display the player took $(($(date +%s) - started)) s to stop"

# A sound device ALSA cannot open: one line says the game runs silent; none of ALSA's own.
(cd "$work/elsewhere" && on_display env HOME="$work/home" SDL_AUDIODRIVER=alsa AUDIODEV=no-such-device \
  timeout 240 "$player" --fast --exit-after 1) >"$work/no-sound.log" 2>&1 ||
  fail "the player without a sound device failed: $(cat "$work/no-sound.log")"
grep -q 'ALSA lib' "$work/no-sound.log" && fail "ALSA's own lines reach the person: $(cat "$work/no-sound.log")"
[ "$(grep -c 'the game runs silent' "$work/no-sound.log")" -eq 1 ] ||
  fail "not one line saying the game runs silent: $(cat "$work/no-sound.log")"
echo "passed"
